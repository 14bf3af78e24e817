// The hit-test against positions whose ring and number are known: ring bands on and off the axes,
// every sector boundary, the diagonals, the corners and far positions.
#include <gtest/gtest.h>

#include <array>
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
    // The board numbers clockwise from straight up, as printed around the board.
    const std::array<std::int32_t, 20> numbers = {20, 1,  18, 4,  13, 6,  10, 15, 2,  17,
                                                  3,  19, 7,  16, 8,  11, 14, 9,  12, 5};
    const double degree = std::acos(-1.0) / 180.0;
    for (std::size_t sector = 0; sector < numbers.size(); ++sector) {
        // Clockwise on screen from straight up: x grows with the sine, y shrinks with the cosine.
        const double angle = static_cast<double>(sector) * 18.0 * degree;
        for (const Ring& ring : rings) {
            const auto x = static_cast<std::int32_t>(
                std::lround(kBoardCentreX + ring.radius * std::sin(angle)));
            const auto y = static_cast<std::int32_t>(
                std::lround(kBoardCentreY - ring.radius * std::cos(angle)));
            const HitResult hit = HitTest(x, y);
            EXPECT_EQ(hit.ringKind, ring.kind) << "(" << x << ", " << y << ")";
            EXPECT_EQ(hit.number, numbers[sector]) << "(" << x << ", " << y << ")";
        }
    }
}

// Pairs of positions on either side of each of the twenty sector boundaries, the nearest whole
// pixels to it at a distance that lies in one of the four numbered rings; each pair names the
// sector before the boundary and the one after it, clockwise from straight up.
TEST(HitTest, EachSectorBoundaryParts20Sectors) {
    // clang-format off
    const HitCase cases[] = {
        {351, 61, DoubleRing, 20},   {351, 62, DoubleRing, 1},
        {392, 115, OuterSingle, 1},  {394, 112, OuterSingle, 18},
        {412, 164, TripleRing, 18},  {413, 165, TripleRing, 4},
        {388, 222, InnerSingle, 4},  {385, 224, InnerSingle, 13},
        {515, 226, DoubleRing, 13},  {516, 226, DoubleRing, 6},
        {478, 282, OuterSingle, 6},  {477, 282, OuterSingle, 10},
        {432, 314, TripleRing, 10},  {435, 316, TripleRing, 15},
        {375, 311, InnerSingle, 15}, {374, 312, InnerSingle, 2},
        {411, 435, DoubleRing, 2},   {408, 430, DoubleRing, 17},
        {345, 414, OuterSingle, 17}, {345, 415, OuterSingle, 3},
        {300, 384, TripleRing, 3},   {300, 383, TripleRing, 19},
        {287, 322, InnerSingle, 19}, {285, 325, InnerSingle, 7},
        {180, 398, DoubleRing, 7},   {179, 397, DoubleRing, 16},
        {175, 331, OuterSingle, 16}, {178, 329, OuterSingle, 8},
        {194, 277, TripleRing, 8},   {193, 277, TripleRing, 11},
        {244, 245, InnerSingle, 11}, {245, 245, InnerSingle, 14},
        {147, 169, DoubleRing, 14},  {142, 166, DoubleRing, 9},
        {205, 143, OuterSingle, 9},  {206, 142, OuterSingle, 12},
        {261, 142, TripleRing, 12},  {263, 145, TripleRing, 5},
        {308, 182, InnerSingle, 5},  {308, 181, InnerSingle, 20},
    };
    // clang-format on
    ExpectHits(cases);
}

// Off the axes, the whole-pixel positions nearest each radius inside and outside it, in every
// quarter of the board: the squared distance just below the squared radius stays inside, equal to
// it or just above goes outwards ((408, 92) lies exactly 187 pixels from the centre).
TEST(HitTest, RingEdgesAwayFromTheAxes) {
    const HitCase cases[] = {
        {325, 242, DoubleBull, 1},  {321, 241, SingleBull, 20},  {328, 289, SingleBull, 17},
        {321, 290, InnerSingle, 3}, {259, 358, InnerSingle, 7},  {319, 375, TripleRing, 3},
        {271, 128, TripleRing, 5},  {319, 119, OuterSingle, 20}, {420, 99, OuterSingle, 18},
        {408, 92, DoubleRing, 18},  {355, 461, DoubleRing, 17},  {321, 464, OffBoard, 3}};
    ExpectHits(cases);
}

}  // namespace
}  // namespace tolvane
