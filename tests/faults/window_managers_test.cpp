// The real executable under each real window manager Debian ships for small desktops, and under
// none: it starts, the whole board shows with nothing of the window manager's over it (icewm keeps
// a taskbar over windows that do not ask for full screen), a click on the bottom of the double
// ring scores, keys reach the board, E ends it cleanly. An error of the X connection never leaves
// it running or waiting: a survivable one (its window destroyed under it) is survived and a
// signal still ends it at once, a lost connection ends it within a second with one line.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "tests/faults/child_process.h"
#include "tests/faults/xvfb_scorer.h"
#include "tests/support/exec_check.h"
#include "tests/support/panel_reader.h"
#include "tests/support/reaction_bound.h"
#include "tests/support/x_session.h"

// Last: Xlib's macros (None, Bool, Status...) would break the headers above.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

// The smallest screen the board fits: the board window covers it, and a taskbar along the bottom
// would cover the double ring's bottom and the command areas.
constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kClientX = 1, kClientY = 1;
constexpr std::uint32_t kPurple = 0x800080;  // the board's top-left corner
// The middle of the double 3, straight below the board's centre (320, 257), 197 pixels down.
constexpr int kDouble3X = kClientX + 320, kDouble3Y = kClientY + 257 + 197;

class UnderWindowManager : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (const auto why = testsupport::WhyTheKernelCannotStart(TOLVANE_EXECUTABLE))
            GTEST_SKIP() << *why;
        if (std::string(GetParam()) != "none")
            manager =
                std::make_unique<testsupport::WindowManagerProcess>(GetParam(), x.DisplayName());
        display = XOpenDisplay(x.DisplayName().c_str());
        ASSERT_NE(display, nullptr);
        scorer = std::make_unique<ChildProcess>(
            TOLVANE_EXECUTABLE, std::vector<EnvChange>{{"DISPLAY", x.DisplayName()},
                                                       {"SDL_VIDEODRIVER", "x11"},
                                                       {"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_TRUE(testsupport::WaitUntil(
            [this] { return x.Screenshot().At(kClientX, kClientY) == kPurple; }, 20s))
            << GetParam() << ": the board did not appear; the screen shows " << std::hex
            << x.Screenshot().At(kClientX, kClientY) << " at its corner and "
            << x.Screenshot().At(kDouble3X, kDouble3Y) << " on the double 3";
    }
    void TearDown() override {
        if (display)
            XCloseDisplay(display);
    }

    // Waits until the scores show the values; the failure names the last reading.
    void ExpectScores(const std::string& left, const std::string& right) {
        testsupport::PanelReading last;
        const bool shown = testsupport::WaitUntil(
            [&] {
                last = testsupport::ReadPanel(pictures, x.Screenshot(), kClientX, kClientY);
                return XvfbScorer::Value(last.leftScore) == left &&
                       XvfbScorer::Value(last.rightScore) == right;
            },
            20s);
        EXPECT_TRUE(shown) << GetParam() << ": scores " << left << " and " << right
                           << " expected, last read [" << last.leftScore << "] and ["
                           << last.rightScore << "]";
    }

    // The scorer's top-level X window, found by its caption among the root's children and, under
    // a window manager, inside its frame.
    Window ScorerWindow(Window parent = 0) {
        if (parent == 0)
            parent = DefaultRootWindow(display);
        Window root = 0, up = 0, found = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, parent, &root, &up, &children, &count))
            return 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                if (std::string(name) == "Tolvane")
                    found = children[i];
                XFree(name);
            }
            if (found == 0)
                found = ScorerWindow(children[i]);
        }
        if (children)
            XFree(children);
        return found;
    }

    testsupport::XvfbServer x{kScreenW, kScreenH};
    std::unique_ptr<testsupport::WindowManagerProcess> manager;
    testsupport::ProgramPictures pictures;
    std::unique_ptr<ChildProcess> scorer;
    Display* display = nullptr;
};

TEST_P(UnderWindowManager, ShowsTheWholeBoardScoresAndEndsCleanly) {
    x.PressKey("4");
    x.PressKey("Return");
    ExpectScores("497", "501");
    x.Click(kDouble3X, kDouble3Y);  // the right player's first dart
    ExpectScores("497", "495");
    x.PressKey("e");
    const ChildOutcome outcome = scorer->Finish(30s);
    EXPECT_FALSE(outcome.timedOut) << GetParam() << ": still running after 30 s";
    EXPECT_EQ(outcome.exitStatus, std::optional<int>(0)) << GetParam();
    EXPECT_EQ(outcome.err, "") << GetParam();
    EXPECT_EQ(outcome.out, "") << GetParam();
}

TEST_P(UnderWindowManager, SurvivesItsWindowDestroyedAndEndsAtOnceOnASignal) {
    const Window window = ScorerWindow();
    ASSERT_NE(window, 0u) << "no X window named Tolvane";
    // Every later request of the scorer's on its window is answered with an error.
    XDestroyWindow(display, window);
    XSync(display, False);
    x.Click(kDouble3X, kDouble3Y);
    x.PressKey("4");
    std::this_thread::sleep_for(500ms);
    const auto sent = std::chrono::steady_clock::now();
    kill(scorer->Pid(), SIGTERM);
    const ChildOutcome outcome = scorer->Finish(30s);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    EXPECT_EQ(outcome.exitStatus, std::optional<int>(0))
        << GetParam() << ": an X error ended it; standard error [" << outcome.err << "]";
    EXPECT_EQ(outcome.err, "") << GetParam();
    EXPECT_LT(took.count(), testsupport::ReactionBoundMs(1000))
        << GetParam() << ": ended " << took.count() << " ms after SIGTERM";
}

TEST_P(UnderWindowManager, EndsWithinASecondWithOneLineWhenTheServerDropsIt) {
    const Window window = ScorerWindow();
    ASSERT_NE(window, 0u) << "no X window named Tolvane";
    const auto sent = std::chrono::steady_clock::now();
    // What xkill does: the server closes the scorer's connection.
    XKillClient(display, window);
    XSync(display, False);
    const ChildOutcome outcome = scorer->Finish(30s);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    EXPECT_EQ(outcome.exitStatus, std::optional<int>(1)) << GetParam();
    EXPECT_EQ(outcome.err, "tolvane: lost the connection to the display\n") << GetParam();
    EXPECT_LT(took.count(), testsupport::ReactionBoundMs(1000))
        << GetParam() << ": ended " << took.count() << " ms after the connection was closed";
}

INSTANTIATE_TEST_SUITE_P(Managers, UnderWindowManager,
                         ::testing::Values("none", "fluxbox", "openbox", "icewm", "xfwm4"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
