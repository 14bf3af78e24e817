// Board geometry: ring bands, sectors, the diagonals, the corners and far positions, and the
// command-area bounds along the bottom edge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "geometry/hit_test.h"

namespace {

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// The expected ring is written as a plain number in this table: 0 off the board, 1 double ring, 2
// outer single, 3 treble, 4 inner single, 5 single bull, 6 double bull.
struct HitCase {
    std::int32_t x, y;
    RingKind kind;
    std::int32_t number;
};

void ExpectHits(std::span<const HitCase> cases) {
    for (const HitCase& c : cases) {
        const HitResult hit = HitTest(c.x, c.y);
        EXPECT_EQ(hit.ringKind, c.kind) << "ring kind at (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(hit.number, c.number) << "number at (" << c.x << ", " << c.y << ")";
    }
}

// The point 335 lies 15 pixels out, in the double bull; 336 lies exactly 16 out and is already in
// the single bull. The same holds at 33, 118, 138, 187 and 207. The centre itself has no direction
// and counts as straight down, number 3.
TEST(HitTest, DistancesOnARadiusBelongToTheBandOutside) {
    const HitCase cases[] = {
        {320, 257, 6, 3}, {335, 257, 6, 6}, {336, 257, 5, 6}, {320, 225, 5, 20}, {320, 224, 4, 20},
        {437, 257, 4, 6}, {438, 257, 3, 6}, {457, 257, 3, 6}, {458, 257, 2, 6},  {506, 257, 2, 6},
        {507, 257, 1, 6}, {526, 257, 1, 6}, {527, 257, 0, 6}};
    ExpectHits(cases);
}

TEST(HitTest, StraightLinesThroughTheCentre) {
    const HitCase cases[] = {{320, 51, 1, 20}, {320, 50, 0, 20},  {320, 463, 1, 3},
                             {320, 464, 0, 3}, {114, 257, 1, 11}, {113, 257, 0, 11},
                             {320, 60, 1, 20}, {320, 130, 3, 20}, {320, 200, 4, 20},
                             {320, 280, 5, 3}};
    ExpectHits(cases);
}

// Sector boundaries lie at 9 degrees plus multiples of 18, so 45 degrees falls exactly on one.
// Going clockwise, the tie goes to the earlier sector on the right half (18, 15) and to the later
// one on the left half (16, 12).
TEST(HitTest, TheDiagonalsBelongToTheSectorAboveThem) {
    const HitCase cases[] = {{420, 157, 2, 18}, {321, 256, 6, 18}, {420, 357, 2, 15},
                             {321, 258, 6, 15}, {220, 357, 2, 16}, {319, 258, 6, 16},
                             {220, 157, 2, 12}, {319, 256, 6, 12}};
    ExpectHits(cases);
}

// A position off the board still gets the number of the sector it points to, so the number alone
// does not tell a hit from a miss.
TEST(HitTest, CornersAndTheBottomRows) {
    const HitCase cases[] = {{0, 0, 0, 9},     {637, 477, 0, 15}, {0, 477, 0, 16},
                             {637, 0, 0, 4},   {300, 450, 1, 3},  {320, 445, 1, 3},
                             {89, 460, 0, 16}, {570, 460, 0, 15}};
    ExpectHits(cases);
}

// 32-bit squares overflow beyond about 46,000 pixels; 65,536 squared would even wrap to 0 and
// land in the double bull.
TEST(HitTest, FarPositionsAreOffTheBoardInTheirDirection) {
    // At (Int32Max, Int32Max) the offset down exceeds the offset across by 320 - 257 = 63, so the
    // position lies just below the diagonal and gets 2, not 15. With Int32Min the subtraction of
    // the centre already leaves the 32-bit range, so the offsets need a wider type.
    const HitCase cases[] = {
        {320, 100000, 0, 3},         {65856, 257, 0, 6},         {320 - 65536, 257, 0, 11},
        {Int32Max, 257, 0, 6},       {Int32Min, 257, 0, 11},     {320, Int32Min, 0, 20},
        {320, Int32Max, 0, 3},       {Int32Min, Int32Min, 0, 9}, {Int32Max, Int32Max, 0, 2},
        {Int32Max, Int32Min, 0, 18}, {Int32Min, Int32Max, 0, 16}};
    ExpectHits(cases);
}

TEST(HitTest, EverySegmentLiesWhereItsSectorAndRingSay) {
    struct Ring {
        double radius;
        RingKind kind;
    };
    // The radii lie near the middle of their bands, for example 197 between 187 and 207, so
    // rounding to whole pixels cannot carry a position over an edge.
    const Ring rings[] = {{197.0, 1}, {162.0, 2}, {128.0, 3}, {75.0, 4}};
    const double degree = std::acos(-1.0) / 180.0;
    for (std::size_t sector = 0; sector < SectorNumber.size(); ++sector) {
        // Clockwise on screen from straight up: x grows with the sine, y shrinks with the cosine.
        const double angle = static_cast<double>(sector) * 18.0 * degree;
        for (const Ring& ring : rings) {
            const auto x = static_cast<std::int32_t>(
                std::lround(BoardCentreX + ring.radius * std::sin(angle)));
            const auto y = static_cast<std::int32_t>(
                std::lround(BoardCentreY - ring.radius * std::cos(angle)));
            const HitResult hit = HitTest(x, y);
            EXPECT_EQ(hit.ringKind, ring.kind) << "(" << x << ", " << y << ")";
            EXPECT_EQ(hit.number, SectorNumber[sector]) << "(" << x << ", " << y << ")";
        }
    }
}

// The hit-test as first formulated: the distance as the square root of a 32-bit sum of squares,
// compared with each radius. Valid only where that sum does not overflow.
HitResult HitTestByDistance(std::int32_t x, std::int32_t y) {
    const std::int32_t dx = x - 320;
    const std::int32_t dy = y - 257;
    const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    RingKind kind = 0;
    const double radii[] = {207, 187, 138, 118, 33, 16};
    // The radii run from the outside in and each match overwrites the one before, so the smallest
    // circle around the point wins: 130 is below 207, 187 and 138 but not 118, giving 3.
    for (RingKind k = 1; k <= 6; ++k) {
        if (d < radii[k - 1]) {
            kind = k;
        }
    }
    // With dx as the first argument the angle is measured from straight down, positive to the
    // right, and straight up is pi.
    const double a = std::atan2(static_cast<double>(dx), static_cast<double>(dy));
    // Turns the angle into twentieths of a circle, clockwise from the top; the added half centres
    // each sector on its direction. Straight right is pi / 2, which gives 5.5 and so index 5, the
    // number 6.
    auto s =
        static_cast<std::int32_t>(std::floor(((3.14159265 - a) * 20) * 0.15915494327375637 + 0.5));
    // Just left of straight up the index comes out as 20, one past the last sector, and has to
    // wrap to the first.
    return {kind, SectorNumber[static_cast<std::size_t>(s == 20 ? 0 : s)]};
}

TEST(HitTest, AgreesWithTheDistanceFormulationWherever32BitsSuffice) {
    const auto expectSame = [](std::int32_t x, std::int32_t y) {
        const HitResult hit = HitTest(x, y);
        const HitResult reference = HitTestByDistance(x, y);
        return hit.ringKind == reference.ringKind && hit.number == reference.number;
    };
    std::int64_t differences = 0;
    for (std::int32_t y = 0; y < 478; ++y) {
        for (std::int32_t x = 0; x < 638; ++x) {
            if (!expectSame(x, y)) {
                ADD_FAILURE() << "client position (" << x << ", " << y << ")";
                ++differences;
            }
        }
    }
    // Offsets stop at 32,000 because twice its square is 2,048,000,000, still below the 32-bit
    // limit of 2,147,483,647; a wider range could overflow the sum in the reference.
    for (std::int32_t dy = -32000; dy <= 32000; dy += 97) {
        for (std::int32_t dx = -32000; dx <= 32000; dx += 89) {
            if (!expectSame(320 + dx, 257 + dy)) {
                ADD_FAILURE() << "position (" << 320 + dx << ", " << 257 + dy << ")";
                ++differences;
            }
        }
        // Checked once per row, with differences from the first scan counted in, so a single row
        // can still report more than ten.
        ASSERT_LT(differences, 10) << "stopping after ten differing positions";
    }
}

TEST(FindCommandArea, BoundsAreInclusiveAndYHasNoUpperBound) {
    struct Case {
        std::int32_t x, y;
        CommandArea area;
    };
    // Only the top edge limits y, so 1000 and Int32Max still match, while (300, 450) is low enough
    // but falls in the gap between two areas.
    const Case cases[] = {
        {4, 440, CommandArea::NewLegArea},       {88, 477, CommandArea::NewLegArea},
        {3, 440, CommandArea::NoArea},           {89, 440, CommandArea::NoArea},
        {50, 439, CommandArea::NoArea},          {483, 440, CommandArea::OopsArea},
        {556, 460, CommandArea::OopsArea},       {482, 460, CommandArea::NoArea},
        {557, 460, CommandArea::NoArea},         {580, 460, CommandArea::ExitArea},
        {632, 460, CommandArea::ExitArea},       {579, 460, CommandArea::NoArea},
        {633, 460, CommandArea::NoArea},         {632, 1000, CommandArea::ExitArea},
        {500, 439, CommandArea::NoArea},         {600, 439, CommandArea::NoArea},
        {320, 257, CommandArea::NoArea},         {300, 450, CommandArea::NoArea},
        {50, Int32Max, CommandArea::NewLegArea}, {50, Int32Min, CommandArea::NoArea},
        {Int32Min, 460, CommandArea::NoArea},    {Int32Max, 460, CommandArea::NoArea}};
    for (const Case& c : cases) {
        EXPECT_EQ(FindCommandArea(c.x, c.y), c.area) << "(" << c.x << ", " << c.y << ")";
    }
}

TEST(FindCommandArea, EveryCommandAreaLiesOutsideTheDoubleRing) {
    for (const CommandAreaBounds& bounds : CommandAreas) {
        for (std::int32_t y = CommandAreaTop; y < 478; ++y) {
            for (std::int32_t x = bounds.left; x <= bounds.right; ++x) {
                ASSERT_EQ(HitTest(x, y).ringKind, 0) << "(" << x << ", " << y << ")";
            }
        }
    }
}

}  // namespace
