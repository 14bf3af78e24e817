// The hit-test: ring bands, sectors, the diagonals, the corners and far positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "geometry/board_segments.h"
#include "tests/support/match_text.h"

namespace tolvane {
namespace {

using enum RingKind;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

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

TEST(HitTest, DistancesOnARadiusBelongToTheBandOutside) {
    const HitCase cases[] = {
        {320, 257, DoubleBull, 3},  {335, 257, DoubleBull, 6},   {336, 257, SingleBull, 6},
        {320, 225, SingleBull, 20}, {320, 224, InnerSingle, 20}, {437, 257, InnerSingle, 6},
        {438, 257, TripleRing, 6},  {457, 257, TripleRing, 6},   {458, 257, OuterSingle, 6},
        {506, 257, OuterSingle, 6}, {507, 257, DoubleRing, 6},   {526, 257, DoubleRing, 6},
        {527, 257, OffBoard, 6}};
    ExpectHits(cases);
}

TEST(HitTest, StraightLinesThroughTheCentre) {
    const HitCase cases[] = {{320, 51, DoubleRing, 20},   {320, 50, OffBoard, 20},
                             {320, 463, DoubleRing, 3},   {320, 464, OffBoard, 3},
                             {114, 257, DoubleRing, 11},  {113, 257, OffBoard, 11},
                             {320, 60, DoubleRing, 20},   {320, 130, TripleRing, 20},
                             {320, 200, InnerSingle, 20}, {320, 280, SingleBull, 3}};
    ExpectHits(cases);
}

TEST(HitTest, TheDiagonalsBelongToTheSectorAboveThem) {
    const HitCase cases[] = {{420, 157, OuterSingle, 18}, {321, 256, DoubleBull, 18},
                             {420, 357, OuterSingle, 15}, {321, 258, DoubleBull, 15},
                             {220, 357, OuterSingle, 16}, {319, 258, DoubleBull, 16},
                             {220, 157, OuterSingle, 12}, {319, 256, DoubleBull, 12}};
    ExpectHits(cases);
}

TEST(HitTest, CornersAndTheBottomRows) {
    const HitCase cases[] = {{0, 0, OffBoard, 9},       {637, 477, OffBoard, 15},
                             {0, 477, OffBoard, 16},    {637, 0, OffBoard, 4},
                             {300, 450, DoubleRing, 3}, {320, 445, DoubleRing, 3},
                             {89, 460, OffBoard, 16},   {570, 460, OffBoard, 15}};
    ExpectHits(cases);
}

// 32-bit squares overflow beyond about 46,000 pixels; 65,536 squared would even wrap to 0 and
// land in the double bull.
TEST(HitTest, FarPositionsAreOffTheBoardInTheirDirection) {
    const HitCase cases[] = {
        {320, 100000, OffBoard, 3},          {65856, 257, OffBoard, 6},
        {320 - 65536, 257, OffBoard, 11},    {kInt32Max, 257, OffBoard, 6},
        {kInt32Min, 257, OffBoard, 11},      {320, kInt32Min, OffBoard, 20},
        {320, kInt32Max, OffBoard, 3},       {kInt32Min, kInt32Min, OffBoard, 9},
        {kInt32Max, kInt32Max, OffBoard, 2}, {kInt32Max, kInt32Min, OffBoard, 18},
        {kInt32Min, kInt32Max, OffBoard, 16}};
    ExpectHits(cases);
}

TEST(HitTest, EverySegmentLiesWhereItsSectorAndRingSay) {
    struct Ring {
        double radius;
        RingKind kind;
    };
    const Ring rings[] = {
        {197.0, DoubleRing}, {162.0, OuterSingle}, {128.0, TripleRing}, {75.0, InnerSingle}};
    const double degree = std::acos(-1.0) / 180.0;
    for (std::size_t sector = 0; sector < kSectorNumbers.size(); ++sector) {
        // Clockwise on screen from straight up: x grows with the sine, y shrinks with the cosine.
        const double angle = static_cast<double>(sector) * 18.0 * degree;
        for (const Ring& ring : rings) {
            const auto x = static_cast<std::int32_t>(
                std::lround(kBoardCentreX + ring.radius * std::sin(angle)));
            const auto y = static_cast<std::int32_t>(
                std::lround(kBoardCentreY - ring.radius * std::cos(angle)));
            const HitResult hit = HitTest(x, y);
            EXPECT_EQ(hit.ringKind, ring.kind) << "(" << x << ", " << y << ")";
            EXPECT_EQ(hit.number, kSectorNumbers[sector]) << "(" << x << ", " << y << ")";
        }
    }
}

// The hit-test as first formulated: the distance as the square root of a 32-bit sum of squares,
// compared with each radius. Valid only where that sum does not overflow.
HitResult HitTestByDistance(std::int32_t x, std::int32_t y) {
    const std::int32_t dx = x - 320;
    const std::int32_t dy = y - 257;
    const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    RingKind kind = OffBoard;
    const double radii[] = {207, 187, 138, 118, 33, 16};
    for (std::int32_t k = 1; k <= 6; ++k) {
        if (d < radii[k - 1]) {
            kind = static_cast<RingKind>(k);
        }
    }
    const double a = std::atan2(static_cast<double>(dx), static_cast<double>(dy));
    auto s =
        static_cast<std::int32_t>(std::floor(((3.14159265 - a) * 20) * 0.15915494327375637 + 0.5));
    return {kind, kSectorNumbers[static_cast<std::size_t>(s == 20 ? 0 : s)]};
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
    for (std::int32_t dy = -32000; dy <= 32000; dy += 97) {
        for (std::int32_t dx = -32000; dx <= 32000; dx += 89) {
            if (!expectSame(320 + dx, 257 + dy)) {
                ADD_FAILURE() << "position (" << 320 + dx << ", " << 257 + dy << ")";
                ++differences;
            }
        }
        ASSERT_LT(differences, 10) << "stopping after ten differing positions";
    }
}

}  // namespace
}  // namespace tolvane
