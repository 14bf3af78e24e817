// The README's screenshot: scripts/screenshot, run by the test fixture into the build tree, writes
// an 800 x 600 PNG of the board with both scores and the checkout advice; the copy committed as
// docs/screenshot.png is that same picture, so it is retaken whenever the pictures change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "resources/ids.h"
#include "tests/packaging/png_reading.h"
#include "tests/packaging/screenshot_scene.h"
#include "tests/support/panel_reader.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFresh = TOLVANE_FRESH_SCREENSHOT;
const fs::path kCommitted = fs::path(TOLVANE_SOURCE_DIR) / "docs/screenshot.png";

std::string Hex(std::uint32_t rgb) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        text += kDigits[(rgb >> shift) & 0xF];
    return text;
}

TEST(Screenshot, ShowsTheBoardBothScoresAndTheCheckoutAdvice) {
    const testsupport::Picture screen = packaging_test::ToPicture(packaging_test::ReadPng(kFresh));
    ASSERT_EQ(screen.width, screenshot::kScreenWidth);
    ASSERT_EQ(screen.height, screenshot::kScreenHeight);
    testsupport::ProgramPictures pictures;
    const testsupport::PanelReading reading =
        testsupport::ReadPanel(pictures, screen, screenshot::kClientX, screenshot::kClientY);
    EXPECT_TRUE(screenshot::ShowsTheScene(reading)) << screenshot::Describe(reading);

    // The rest of the board window is the board picture; black lies around the window.
    const testsupport::Picture& board = pictures.Get(kBoardPictureId);
    ASSERT_GT(board.width, 0);
    int same = 0;
    for (int y = 0; y < board.height; ++y) {
        for (int x = 0; x < board.width; ++x)
            same += screen.At(screenshot::kClientX + x, screenshot::kClientY + y) == board.At(x, y);
    }
    EXPECT_GT(same, board.width * board.height * 9 / 10)
        << "pixels of the board picture shown, of " << board.width * board.height;
    EXPECT_EQ(Hex(screen.At(0, 0)), "#000000");
    EXPECT_EQ(Hex(screen.At(screen.width - 1, screen.height - 1)), "#000000");
}

TEST(Screenshot, CommittedCopyIsCurrent) {
    const testsupport::Picture committed =
        packaging_test::ToPicture(packaging_test::ReadPng(kCommitted));
    const testsupport::Picture fresh = packaging_test::ToPicture(packaging_test::ReadPng(kFresh));
    ASSERT_EQ(committed.width, fresh.width) << "retake it with scripts/screenshot";
    ASSERT_EQ(committed.height, fresh.height) << "retake it with scripts/screenshot";
    int differing = 0;
    std::string first;
    for (int y = 0; y < fresh.height; ++y) {
        for (int x = 0; x < fresh.width; ++x) {
            if (committed.At(x, y) == fresh.At(x, y))
                continue;
            if (differing++ == 0) {
                first = " (first at (" + std::to_string(x) + ", " + std::to_string(y) +
                        "): committed " + Hex(committed.At(x, y)) + ", fresh " +
                        Hex(fresh.At(x, y)) + ")";
            }
        }
    }
    EXPECT_EQ(differing, 0) << kCommitted << " differs from a fresh screenshot in " << differing
                            << " pixels" << first << "; retake it with scripts/screenshot";
}

}  // namespace
