// Where the board window goes in main windows of every shape: centred, each offset a signed
// division that truncates toward zero, so odd differences and screens smaller than the board
// land where the original arithmetic puts them.
#include <gtest/gtest.h>

#include <ostream>

#include "display/board_placement.h"

void PrintTo(const CRect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ") to (" << r.right << ", " << r.bottom << ")";
}

namespace tolvane {
namespace {

TEST(CenteredBoardRect, TruncatesEachOffsetTowardZero) {
    struct Case {
        int width, height;
        CRect board;
    };
    const Case cases[] = {
        {1024, 768, {192, 144, 832, 624}},
        {800, 600, {80, 60, 720, 540}},
        {640, 480, {0, 0, 640, 480}},
        // Odd differences: the half pixel is dropped, the board sits one pixel left of or above
        // the middle.
        {1023, 768, {191, 144, 831, 624}},
        {641, 481, {0, 0, 640, 480}},
        {1921, 1081, {640, 300, 1280, 780}},
        // Smaller than the board: negative offsets, also truncated toward zero (not floored), so
        // the board is clipped on both sides.
        {600, 480, {-20, 0, 620, 480}},
        {599, 480, {-20, 0, 620, 480}},
        {639, 479, {0, 0, 640, 480}},
        {638, 478, {-1, -1, 639, 479}},
        {320, 240, {-160, -120, 480, 360}},
        {0, 0, {-320, -240, 320, 240}},
    };
    for (const Case& c : cases) {
        const CRect rect = CenteredBoardRect(c.width, c.height);
        EXPECT_EQ(rect, c.board) << "main window " << c.width << " by " << c.height;
        EXPECT_EQ(rect.Width(), kBoardWidth);
        EXPECT_EQ(rect.Height(), kBoardHeight);
    }
}

}  // namespace
}  // namespace tolvane
