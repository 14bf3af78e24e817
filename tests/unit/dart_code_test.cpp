// Dart codes: making codes from ring kinds, the points of each band, and telling advice apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "rules/dart_code.h"

namespace {

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

TEST(MakeDartCode, GivesTheCodeOfEachRingKind) {
    struct Case {
        RingKind kind;
        std::int32_t number;
        DartCode code;
    };
    // clang-format off
    const Case cases[] = {
        {2, 7, 107},  {4, 7, 107},  {1, 20, 220}, {3, 19, 319}, {5, 20, 400}, {6, 3, 401},
        {0, 20, 402}, {7, 1, -1},   {-3, 1, -1},  {1, 0, 200},  {3, -5, 295}, {2, 150, 250},
        // A number so large that the code does not fit in 32 bits gives the "no ring" code.
        {2, Int32Max - 100, Int32Max}, {2, Int32Max - 99, -1}, {1, Int32Max, -1},
        {3, Int32Max - 299, -1},       {4, Int32Min, Int32Min + 100}, {5, Int32Max, 400},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(MakeDartCode(c.kind, c.number), c.code)
            << "MakeDartCode(" << c.kind << ", " << c.number << ")";
    }
}

TEST(MakeDartCode, EveryBoardSegmentScoresItsRingTimesItsNumber) {
    struct Ring {
        RingKind kind;
        std::int32_t multiplier;
    };
    const Ring rings[] = {{1, 2}, {2, 1}, {3, 3}, {4, 1}};
    for (const Ring& ring : rings) {
        for (std::int32_t number = 1; number <= 20; ++number) {
            const DartCode code = MakeDartCode(ring.kind, number);
            EXPECT_EQ(PointsOf(code, 0, 0), ring.multiplier * number)
                << "kind " << ring.kind << ", number " << number << ", code " << code;
        }
    }
}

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
        {1000, 0, 0, 0},       {Int32Min, Int32Max, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(PointsOf(c.a, c.b, c.c), c.points)
            << "PointsOf(" << c.a << ", " << c.b << ", " << c.c << ")";
    }
}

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
