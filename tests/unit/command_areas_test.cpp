// The command areas along the bottom edge: inclusive bounds, no lower end, and all of them off the
// board.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "geometry/board_segments.h"
#include "geometry/command_areas.h"
#include "tests/support/match_text.h"

namespace tolvane {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

TEST(FindCommandArea, BoundsAreInclusiveAndYHasNoUpperBound) {
    struct Case {
        std::int32_t x, y;
        CommandArea area;
    };
    // Each horizontal bound appears together with the pixel just outside it: 4 to 88, 483 to 556
    // and 580 to 632 belong to areas, while 3, 89, 482, 557, 579 and 633 do not. Row 440 is the
    // first that counts, 439 the last that does not.
    const Case cases[] = {{4, 440, CommandArea::NewLegArea},
                          {88, 477, CommandArea::NewLegArea},
                          {3, 440, CommandArea::NoArea},
                          {89, 440, CommandArea::NoArea},
                          {50, 439, CommandArea::NoArea},
                          {483, 440, CommandArea::OopsArea},
                          {556, 460, CommandArea::OopsArea},
                          {482, 460, CommandArea::NoArea},
                          {557, 460, CommandArea::NoArea},
                          {580, 460, CommandArea::ExitArea},
                          {632, 460, CommandArea::ExitArea},
                          {579, 460, CommandArea::NoArea},
                          {633, 460, CommandArea::NoArea},
                          {632, 1000, CommandArea::ExitArea},
                          {500, 439, CommandArea::NoArea},
                          {600, 439, CommandArea::NoArea},
                          {320, 257, CommandArea::NoArea},
                          {300, 450, CommandArea::NoArea},
                          {50, kInt32Max, CommandArea::NewLegArea},
                          {50, kInt32Min, CommandArea::NoArea},
                          {kInt32Min, 460, CommandArea::NoArea},
                          {kInt32Max, 460, CommandArea::NoArea}};
    for (const Case& c : cases) {
        EXPECT_EQ(FindCommandArea(c.x, c.y), c.area) << "(" << c.x << ", " << c.y << ")";
    }
}

// The area corner nearest the centre is (483, 440): 163 across and 183 down give a squared
// distance of 60,058, well past the 42,849 of the outer radius 207.
TEST(FindCommandArea, EveryCommandAreaLiesOutsideTheDoubleRing) {
    for (const CommandAreaBounds& bounds : kCommandAreas) {
        // The areas have no lower end, so the scan needs its own stop at row 477; rows further
        // down only lie further from the centre.
        for (std::int32_t y = kCommandAreaTop; y < 478; ++y) {
            for (std::int32_t x = bounds.left; x <= bounds.right; ++x) {
                // ASSERT ends the test at the first bad pixel; one misplaced bound could otherwise
                // report thousands.
                ASSERT_EQ(HitTest(x, y).ringKind, RingKind::OffBoard)
                    << "(" << x << ", " << y << ")";
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
