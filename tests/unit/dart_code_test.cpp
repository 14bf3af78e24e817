// Dart codes: making codes from ring kinds, the points of each band, and telling advice apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "rules/dart_code.h"
#include "tests/support/match_text.h"

namespace tolvane {
namespace {

using enum RingKind;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Singles add 100 to the number, doubles 200 and trebles 300, while the bulls and a miss have
// fixed codes and ignore it. The number is not held to the board's 1 to 20: treble -5 gives 295.
TEST(MakeDartCode, GivesTheCodeOfEachRingKind) {
    struct Case {
        RingKind kind;
        std::int32_t number;
        DartCode code;
    };
    // clang-format off
    // Values cast from outside the enumeration, as no caller of ours makes them.
    const auto kind7 = static_cast<RingKind>(7), kindMinus3 = static_cast<RingKind>(-3);
    // For a single, kInt32Max - 100 plus 100 is exactly the largest value and still fits; a number
    // one higher gives -1. The single bull stays 400 even with kInt32Max, as nothing is added to
    // it.
    const Case cases[] = {
        {OuterSingle, 7, 107},  {InnerSingle, 7, 107}, {DoubleRing, 20, 220},
        {TripleRing, 19, 319},  {SingleBull, 20, 400}, {DoubleBull, 3, 401},
        {OffBoard, 20, 402},    {kind7, 1, -1},        {kindMinus3, 1, -1},
        {DoubleRing, 0, 200},   {TripleRing, -5, 295}, {OuterSingle, 150, 250},
        // A number so large that the code does not fit in 32 bits gives the "no ring" code.
        {OuterSingle, kInt32Max - 100, kInt32Max}, {OuterSingle, kInt32Max - 99, -1},
        {DoubleRing, kInt32Max, -1},               {TripleRing, kInt32Max - 299, -1},
        {InnerSingle, kInt32Min, kInt32Min + 100}, {SingleBull, kInt32Max, 400},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(MakeDartCode(c.kind, c.number), c.code)
            << "MakeDartCode(" << testing::PrintToString(c.kind) << ", " << c.number << ")";
    }
}

// Runs both functions in sequence over the 80 combinations of ring and number: treble 19 becomes
// 319, which must be worth 57. The bulls are left out because their points do not depend on a
// number.
TEST(MakeDartCode, EveryBoardSegmentScoresItsRingTimesItsNumber) {
    struct Ring {
        RingKind kind;
        std::int32_t multiplier;
    };
    const Ring rings[] = {{DoubleRing, 2}, {OuterSingle, 1}, {TripleRing, 3}, {InnerSingle, 1}};
    for (const Ring& ring : rings) {
        for (std::int32_t number = 1; number <= 20; ++number) {
            const DartCode code = MakeDartCode(ring.kind, number);
            EXPECT_EQ(PointsOf(code, 0, 0), ring.multiplier * number)
                << "kind " << testing::PrintToString(ring.kind) << ", number " << number
                << ", code " << code;
        }
    }
}

// Between the hundreds a code is worth its remainder times the ring's multiplier, so 299 gives 2 x
// 99 = 198; 400 and 401 are worth 25 and 50. The exact hundreds 100, 200 and 300 give 0, and so do
// the negative codes and those above 401 tried here.
TEST(PointsOf, AddsThePointsOfEachCodeByItsBand) {
    struct Case {
        DartCode a, b, c;
        std::int32_t points;
    };
    // clang-format off
    const Case cases[] = {
        {320, 320, 320, 180},  {320, 320, 401, 170}, {101, 0, 0, 1},     {220, 0, 0, 40},
        {400, 401, 0, 75},     {0, 0, 0, 0},         {402, 0, 0, 0},     {-1, 0, 0, 0},
        {1320, 1220, 1401, 0}, {120, 1320, 0, 20},   {100, 200, 300, 0}, {0, 0, 119, 19},
        {0, 218, 0, 36},
        // The bands cover the whole hundred, open at both ends.
        {150, 0, 0, 50},       {199, 0, 0, 99},      {201, 0, 0, 2},     {299, 0, 0, 198},
        {301, 0, 0, 3},        {399, 0, 0, 297},     {403, 0, 0, 0},     {999, 0, 0, 0},
        {1000, 0, 0, 0},       {kInt32Min, kInt32Max, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(PointsOf(c.a, c.b, c.c), c.points)
            << "PointsOf(" << c.a << ", " << c.b << ", " << c.c << ")";
    }
}

// In this table 0 is no dart, codes from 1000 up are advice and the rest count as thrown, even a
// miss (402) and -1. Finishing codes are 201 to 220 and 401; with 1000 added, as in 1220 and 1401,
// they are advice and no longer finish.
TEST(DartCode, TellsThrownDartsAdviceAndFinishingDartsApart) {
    struct Case {
        DartCode code;
        bool advice, thrown, finishing;
    };
    // clang-format off
    const Case cases[] = {
        // code    advice  thrown finishing
        {0,        false,  false, false},
        {120,      false,  true,  false},
        {201,      false,  true,  true},
        {220,      false,  true,  true},
        {221,      false,  true,  false},
        {320,      false,  true,  false},
        {400,      false,  true,  false},
        {401,      false,  true,  true},
        {402,      false,  true,  false},
        {-1,       false,  true,  false},
        {999,      false,  true,  false},
        {1000,     true,   false, false},
        {1220,     true,   false, false},
        {1401,     true,   false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(IsAdvice(c.code), c.advice) << "IsAdvice(" << c.code << ")";
        EXPECT_EQ(IsThrownDart(c.code), c.thrown) << "IsThrownDart(" << c.code << ")";
        EXPECT_EQ(IsFinishingDart(c.code), c.finishing) << "IsFinishingDart(" << c.code << ")";
    }
}

}  // namespace
}  // namespace tolvane
