// The platform on a real X server whose desktop says Xft.dpi: 192, so that every logical pixel is a
// 2 x 2 block of the window. The test seams work in logical pixels as at scale 1: a pushed press
// lands on the logical point given, a pixel read is the logical pixel's block, and what the
// windows paint reaches the X screen as whole blocks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/dc.h"
#include "platform/sdl/session.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/env_guard.h"
#include "tests/support/x_session.h"

// Last: Xlib's macros (None, Bool, ...) would clash with names in the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform_test {
namespace {

constexpr int kScreenW = 1280, kScreenH = 1000;  // 640 x 500 logical pixels at 2
constexpr int k = 2;

class ScaledPlatformTest : public PlatformTest {
  protected:
    // One server for the suite: SDL's connection to it closes only once the application object
    // of the test's fixture is gone, after this class's own members.
    static void SetUpTestSuite() {
        x = std::make_unique<testsupport::XvfbServer>(kScreenW, kScreenH);
        resourcesMerged = x->MergeResources("Xft.dpi: 192");
    }
    static void TearDownTestSuite() { x.reset(); }

    void SetUp() override {
        ASSERT_TRUE(resourcesMerged) << "xrdb failed";
        display.emplace("DISPLAY", x->DisplayName());
        driver.emplace("SDL_VIDEODRIVER", "x11");
        PlatformTest::SetUp();
    }

    static std::unique_ptr<testsupport::XvfbServer> x;
    static bool resourcesMerged;
    std::optional<testsupport::EnvGuard> display, driver;
};

std::unique_ptr<testsupport::XvfbServer> ScaledPlatformTest::x;
bool ScaledPlatformTest::resourcesMerged = false;

TEST_F(ScaledPlatformTest, SeamsAndScreenAgreeInLogicalPixels) {
    EXPECT_EQ(screen, (CRect{0, 0, kScreenW / k, kScreenH / k}));

    // The child at (100, 50)-(400, 250) with its one-pixel border, on the black main window.
    EXPECT_EQ(Pixel(150, 100), kChildColor);
    EXPECT_EQ(Pixel(398, 100), kChildColor) << "the last column inside the border";
    EXPECT_EQ(Pixel(399, 100), RGB(0, 0, 0)) << "the right border";
    EXPECT_EQ(Pixel(101, 248), kChildColor) << "the last row inside the border";
    EXPECT_EQ(Pixel(101, 249), RGB(0, 0, 0)) << "the bottom border";

    // What was drawn is on the X screen, each logical pixel a 2 x 2 block.
    Pump();
    const testsupport::Picture shot = x->Screenshot();
    const std::uint32_t green = 0x008000, black = 0x000000;
    for (const int dx : {0, 1}) {
        for (const int dy : {0, 1}) {
            EXPECT_EQ(shot.At(398 * k + dx, 100 * k + dy), green) << dx << "," << dy;
            EXPECT_EQ(shot.At(399 * k + dx, 100 * k + dy), black) << dx << "," << dy;
            EXPECT_EQ(shot.At(101 * k + dx, 248 * k + dy), green) << dx << "," << dy;
            EXPECT_EQ(shot.At(101 * k + dx, 249 * k + dy), black) << dx << "," << dy;
        }
    }

    // A press pushed on a logical point arrives there.
    AfxPushLeftButtonDown(110, 60);
    AfxPushLeftButtonUp(110, 60);
    Pump();
    const MessageLog logged = TakeLog();
    EXPECT_TRUE(Logged(logged, "child WM_LBUTTONDOWN (9,9)")) << Joined(logged);
}

// The X server loses what the window showed (another client paints over it) and says so with an
// expose: the repaint must reach the screen again, although the window surface still holds every
// pixel it paints and so no piece of it changes.
TEST_F(ScaledPlatformTest, AnExposeShowsAgainWhatTheScreenLost) {
    // The main window paints only beside the child, so that its paint is the same each time.
    mainWnd->onPaint = [this] {
        CPaintDC dc(mainWnd.get());
        dc.FillSolidRect(400, 260, 240, 240, kMainColor);
    };
    Pump();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(
        tolvane::platform::SessionOf(AfxGetApp()->PlatformEngine()).video.Window(), &info))
        << SDL_GetError();
    Display* other = XOpenDisplay(x->DisplayName().c_str());
    ASSERT_NE(other, nullptr);
    GC gc = XCreateGC(other, info.info.x11.window, 0, nullptr);
    XSetForeground(other, gc, 0xFF0000);
    // On the main window beside the child: nothing else paints there.
    XFillRectangle(other, info.info.x11.window, gc, 450 * k, 300 * k, 100 * k, 60 * k);
    XFreeGC(other, gc);
    XSync(other, False);
    XCloseDisplay(other);
    ASSERT_EQ(x->Screenshot().At(500 * k, 330 * k), 0xFF0000u) << "the other client's paint";

    AfxPushExpose();
    Pump();
    const testsupport::Picture shot = x->Screenshot();
    for (const CPoint p : {CPoint{500, 330}, CPoint{450, 300}, CPoint{549, 359}})
        EXPECT_EQ(shot.At(p.x * k + 1, p.y * k + 1), 0x000000u) << p.x << "," << p.y;
}

}  // namespace
}  // namespace platform_test
