// TOLVANE_SCALE on a real X server whose desktop tells no scale (no Xft.dpi): "fit" shows the board
// at the largest whole scale that fits, each board pixel an exact block; a value that is neither a
// whole number nor "fit" is ignored with one line on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tests/faults/child_process.h"
#include "tests/support/exec_check.h"
#include "tests/support/x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenW = 1920, kScreenH = 1080;
constexpr std::uint32_t kPurple = 0x800080;  // the board's top-left corner

struct ScaleCase {
    const char* value;
    int scale;               // the scale the board must come at
    const char* errorStart;  // how standard error must begin ("" for nothing at all)
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "TOLVANE_SCALE=" << c.value;
}

class ScaleOverride : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleOverride, SetsTheBoardsScaleOrIsIgnoredWithOneLine) {
    if (const auto why = testsupport::WhyTheKernelCannotStart(TOLVANE_EXECUTABLE))
        GTEST_SKIP() << *why;
    testsupport::XvfbServer x{kScreenW, kScreenH};
    ChildProcess scorer(TOLVANE_EXECUTABLE, {{"DISPLAY", x.DisplayName()},
                                             {"SDL_VIDEODRIVER", "x11"},
                                             {"SDL_AUDIODRIVER", "dummy"},
                                             {"TOLVANE_SCALE", GetParam().value}});
    const int k = GetParam().scale;
    // The board window is centred on the logical screen, its client area one pixel in.
    const int clientX = ((kScreenW / k - 640) / 2 + 1) * k;
    const int clientY = ((kScreenH / k - 480) / 2 + 1) * k;
    ASSERT_TRUE(
        testsupport::WaitUntil([&] { return x.Screenshot().At(clientX, clientY) == kPurple; }, 20s))
        << "no board at scale " << k;
    const testsupport::Picture screen = x.Screenshot();
    // The corner pixel is one k x k block: the same colour across it, the border's left of it.
    EXPECT_EQ(screen.At(clientX + k - 1, clientY + k - 1), kPurple);
    EXPECT_NE(screen.At(clientX - 1, clientY), kPurple);
    x.PressKey("e");
    const ChildOutcome outcome = scorer.Finish(30s);
    EXPECT_EQ(outcome.exitStatus, std::optional<int>(0));
    EXPECT_TRUE(outcome.err.starts_with(GetParam().errorStart)) << "[" << outcome.err << "]";
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'),
              *GetParam().errorStart ? 1 : 0)
        << "[" << outcome.err << "]";
}

const ScaleCase kCases[] = {
    {"fit", 2, ""},
    {"1", 1, ""},
    {"7", 2, ""},  // reduced until the board fits
    {"huge", 1, "tolvane: TOLVANE_SCALE=huge is neither"},
};

INSTANTIATE_TEST_SUITE_P(Values, ScaleOverride, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

}  // namespace
