// Dart codes: one integer holds ring and number of a dart; its points, and how advice is told
// apart.
#pragma once

#include <cstdint>

using DartCode = std::int32_t;
// The classification of a board position by its distance from the centre: 0 off the board,
// 1 double ring, 2 outer single area, 3 triple ring, 4 inner single area, 5 single bull,
// 6 double bull.
using RingKind = std::int32_t;

// Added to a suggested dart to mark it as checkout advice; every value of 1000 or more is advice.
inline constexpr DartCode ADVICE_OFFSET = 1000;

inline constexpr DartCode NoDart = 0;
inline constexpr DartCode SingleBull = 400;
inline constexpr DartCode DoubleBull = 401;
inline constexpr DartCode Miss = 402;
inline constexpr DartCode NoRing = -1;

inline constexpr bool IsAdvice(DartCode code) {
    return code >= ADVICE_OFFSET;
}

// A dart variable or slot holds a thrown dart when it is neither empty nor advice.
inline constexpr bool IsThrownDart(DartCode code) {
    return code != NoDart && !IsAdvice(code);
}

// Only a double or the double bull may bring a remaining score to exactly 0.
inline constexpr bool IsFinishingDart(DartCode code) {
    return (code >= 201 && code <= 220) || code == DoubleBull;
}

// Singles 100 + n, doubles 200 + n, triples 300 + n, bulls and the miss ignore n, -1 for an
// unknown kind. n is not range-checked; a sum that does not fit in 32 bits gives -1.
DartCode MakeDartCode(RingKind kind, std::int32_t number);

// The points of up to three darts; empty, miss, -1, advice and the hundreds themselves score 0.
std::int32_t PointsOf(DartCode a, DartCode b, DartCode c);
