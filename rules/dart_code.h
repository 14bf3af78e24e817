// Dart codes: one integer holds ring and number of a dart; its points, and how advice is told
// apart.
#pragma once

#include <cstdint>

namespace tolvane {

// 0 no dart, 101-120 singles, 201-220 doubles, 301-320 triples, 400 single bull, 401 double bull,
// 402 miss, -1 no ring; plus kAdviceOffset for checkout advice. Stored and compared by number.
using DartCode = std::int32_t;

// Where a board position lies by its distance from the centre.
enum class RingKind : std::int32_t {
    OffBoard = 0,
    DoubleRing = 1,
    OuterSingle = 2,  // between the triple ring and the double ring
    TripleRing = 3,
    InnerSingle = 4,  // between the single bull and the triple ring
    SingleBull = 5,
    DoubleBull = 6,
};

// Added to a suggested dart to mark it as checkout advice; every value of 1000 or more is advice.
inline constexpr DartCode kAdviceOffset = 1000;

inline constexpr DartCode kNoDart = 0;
inline constexpr DartCode kSingleBull = 400;
inline constexpr DartCode kDoubleBull = 401;
inline constexpr DartCode kMiss = 402;
inline constexpr DartCode kNoRing = -1;

inline constexpr bool IsAdvice(DartCode code) {
    return code >= kAdviceOffset;
}

// A dart variable or slot holds a thrown dart when it is neither empty nor advice.
inline constexpr bool IsThrownDart(DartCode code) {
    return code != kNoDart && !IsAdvice(code);
}

// Only a double or the double bull may bring a remaining score to exactly 0.
inline constexpr bool IsFinishingDart(DartCode code) {
    return (code >= 201 && code <= 220) || code == kDoubleBull;
}

// Singles 100 + n, doubles 200 + n, triples 300 + n; bulls and the miss ignore n; kNoRing for a
// kind outside the enumeration. n is not range-checked; a sum that does not fit in 32 bits gives
// kNoRing.
DartCode MakeDartCode(RingKind kind, std::int32_t number);

// The points of up to three darts; empty, miss, -1, advice and the hundreds themselves score 0.
std::int32_t PointsOf(DartCode a, DartCode b, DartCode c);

}  // namespace tolvane
