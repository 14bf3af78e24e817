// Two monitors on a real Xorg server (the dummy driver's RandR outputs), the primary not at 0,0:
// the window covers the primary monitor, at its origin and size, and the board's scale is the one
// that fits that monitor (TOLVANE_SCALE=fit: 4 on 3840 x 2160, 2 on 1920 x 1080). When the
// monitor's mode changes while the scorer runs (xrandr), the window takes the new size, the scale
// is chosen again, the board is centred and drawn again, and the match goes on as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "tests/faults/child_process.h"
#include "tests/faults/xvfb_scorer.h"
#include "tests/support/exec_check.h"
#include "tests/support/panel_reader.h"
#include "tests/support/x_session.h"

// Last: Xlib's macros (None, Bool, Status...) would break the headers above.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kPurple = 0x800080;  // the board's top-left corner

struct LayoutCase {
    const char* name;
    const char* xrandr;
    int left, top, width, height;  // the primary monitor
    int scale;                     // the largest that fits it
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

const LayoutCase kLayouts[] = {
    {"full HD at 0,0, the 4K primary to its right",
     "--output DUMMY0 --mode 1920x1080 --pos 0x0 --output DUMMY1 --mode 3840x2160 --pos 1920x0 "
     "--primary",
     1920, 0, 3840, 2160, 4},
    {"4K at 0,0, the full HD primary to its right",
     "--output DUMMY1 --mode 3840x2160 --pos 0x0 --output DUMMY0 --mode 1920x1080 --pos 3840x0 "
     "--primary",
     3840, 0, 1920, 1080, 2},
};

class Monitors : public ::testing::TestWithParam<LayoutCase> {};

// The scorer's X window (no window manager: a child of the root) and its rectangle.
bool ScorerRect(Display* display, int* x, int* y, int* w, int* h) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    bool found = false;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            XWindowAttributes attributes{};
            if (std::string(name) == "Tolvane" &&
                XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                *x = attributes.x;
                *y = attributes.y;
                *w = attributes.width;
                *h = attributes.height;
                found = true;
            }
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

TEST_P(Monitors, TheWindowCoversThePrimaryAtItsScale) {
    if (const auto why = testsupport::WhyTheKernelCannotStart(TOLVANE_EXECUTABLE))
        GTEST_SKIP() << *why;
    const LayoutCase& layout = GetParam();
    testsupport::XorgDummyServer xorg;
    ASSERT_TRUE(xorg.Xrandr(layout.xrandr)) << "xrandr failed";
    Display* display = XOpenDisplay(xorg.DisplayName().c_str());
    ASSERT_NE(display, nullptr);
    ChildProcess scorer(TOLVANE_EXECUTABLE, {{"DISPLAY", xorg.DisplayName()},
                                             {"SDL_VIDEODRIVER", "x11"},
                                             {"SDL_AUDIODRIVER", "dummy"},
                                             {"TOLVANE_SCALE", "fit"}});
    int x = 0, y = 0, w = 0, h = 0;
    const bool shown =
        testsupport::WaitUntil([&] { return ScorerRect(display, &x, &y, &w, &h); }, 20s);
    XCloseDisplay(display);
    ASSERT_TRUE(shown) << layout.name << ": no window";
    EXPECT_EQ(x, layout.left) << layout.name;
    EXPECT_EQ(y, layout.top) << layout.name;
    EXPECT_EQ(w, layout.width) << layout.name;
    EXPECT_EQ(h, layout.height) << layout.name;
    // The board's client area centred on the primary's logical screen, one pixel in.
    const int k = layout.scale;
    const int clientX = layout.left + ((layout.width / k - 640) / 2 + 1) * k;
    const int clientY = layout.top + ((layout.height / k - 480) / 2 + 1) * k;
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] {
            return xorg.PixelAt(clientX, clientY) == kPurple &&
                   xorg.PixelAt(clientX + k - 1, clientY + k - 1) == kPurple &&
                   xorg.PixelAt(clientX - 1, clientY) != kPurple;
        },
        20s))
        << layout.name << ": no board corner at scale " << k << " at " << clientX << "," << clientY;
    kill(scorer.Pid(), SIGTERM);
    const ChildOutcome outcome = scorer.Finish(30s);
    EXPECT_EQ(outcome.exitStatus, std::optional<int>(0)) << layout.name;
    EXPECT_EQ(outcome.err, "") << layout.name;
}

// The board's client area on a monitor at 0,0 of that size at scale k: purple in its corner,
// which is one k x k block.
bool BoardAt(testsupport::XorgDummyServer& xorg, int width, int height, int k) {
    const int clientX = ((width / k - 640) / 2 + 1) * k;
    const int clientY = ((height / k - 480) / 2 + 1) * k;
    return xorg.PixelAt(clientX, clientY) == kPurple &&
           xorg.PixelAt(clientX + k - 1, clientY + k - 1) == kPurple &&
           xorg.PixelAt(clientX - 1, clientY) != kPurple;
}

struct ModeStep {
    int width, height;
    int scale;  // the board's after the change
};

struct ResizeCase {
    const char* name;
    const char* tolvaneScale;
    ModeStep steps[3];  // the first is the mode at start
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.name;
}

const ResizeCase kResizes[] = {
    {"fit: 4K, full HD, 4K", "fit", {{3840, 2160, 4}, {1920, 1080, 2}, {3840, 2160, 4}}},
    {"scale 1: full HD, 1280 x 1024, full HD",
     "1",
     {{1920, 1080, 1}, {1280, 1024, 1}, {1920, 1080, 1}}},
};

class ScreenResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ScreenResize, TheWindowTheScaleAndTheBoardFollowAndTheMatchGoesOn) {
    if (const auto why = testsupport::WhyTheKernelCannotStart(TOLVANE_EXECUTABLE))
        GTEST_SKIP() << *why;
    const ResizeCase& c = GetParam();
    testsupport::XorgDummyServer xorg;
    const auto mode = [](const ModeStep& step) {
        return std::to_string(step.width) + "x" + std::to_string(step.height);
    };
    ASSERT_TRUE(xorg.Xrandr("--output DUMMY1 --off --output DUMMY0 --primary --pos 0x0 --mode " +
                            mode(c.steps[0])));
    Display* display = XOpenDisplay(xorg.DisplayName().c_str());
    ASSERT_NE(display, nullptr);
    ChildProcess scorer(TOLVANE_EXECUTABLE, {{"DISPLAY", xorg.DisplayName()},
                                             {"SDL_VIDEODRIVER", "x11"},
                                             {"SDL_AUDIODRIVER", "dummy"},
                                             {"TOLVANE_SCALE", c.tolvaneScale}});
    testsupport::ProgramPictures pictures;
    const std::string xdotool = "xdotool key --delay 50 4 Return >/dev/null 2>&1";
    const std::string keys = "DISPLAY=" + xorg.DisplayName() + " " + xdotool;
    std::string expectedLeft = "501";
    for (std::size_t i = 0; i < std::size(c.steps); ++i) {
        const ModeStep& step = c.steps[i];
        if (i > 0) {
            ASSERT_TRUE(xorg.Xrandr("--output DUMMY0 --mode " + mode(step))) << mode(step);
        }
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] {
                return ScorerRect(display, &x, &y, &w, &h) && w == step.width && h == step.height;
            },
            20s))
            << c.name << ": the window is " << w << " x " << h << " on " << mode(step);
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] { return BoardAt(xorg, step.width, step.height, step.scale); }, 20s))
            << c.name << ": no board at scale " << step.scale << " on " << mode(step);
        if (step.scale == 1) {
            // The score typed before the change still shows; a total typed now counts.
            const int originX = (step.width - 640) / 2 + 1, originY = (step.height - 480) / 2 + 1;
            testsupport::PanelReading last;
            EXPECT_TRUE(testsupport::WaitUntil(
                [&] {
                    last = testsupport::ReadPanel(
                        pictures, xorg.Screenshot(step.width, step.height), originX, originY);
                    return XvfbScorer::Value(last.leftScore) == expectedLeft;
                },
                20s))
                << c.name << " on " << mode(step) << ": left score " << expectedLeft
                << " expected, read [" << last.leftScore << "]";
            // Left and right take turns: only the left's turns are typed here.
            if (i % 2 == 0) {
                ASSERT_EQ(std::system(keys.c_str()), 0) << "xdotool failed";
                ASSERT_EQ(std::system(keys.c_str()), 0) << "xdotool failed";
                expectedLeft = std::to_string(std::stoi(expectedLeft) - 4);
            }
        }
    }
    XCloseDisplay(display);
    kill(scorer.Pid(), SIGTERM);
    const ChildOutcome outcome = scorer.Finish(30s);
    EXPECT_EQ(outcome.exitStatus, std::optional<int>(0)) << c.name;
    EXPECT_EQ(outcome.err, "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenResize, ::testing::ValuesIn(kResizes),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

INSTANTIATE_TEST_SUITE_P(Layouts, Monitors, ::testing::ValuesIn(kLayouts),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

}  // namespace
