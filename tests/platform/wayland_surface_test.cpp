// A window of SDL's Wayland driver shown through the program's own buffers, in weston nested in a
// private Xvfb server with no DISPLAY for SDL: what the compositor really shows is read back from
// the X screen its output is drawn on. Rectangles drawn across both buffers, a size change, a
// stopped compositor and one that went away.
#include "platform/sdl/wayland_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/env_guard.h"
#include "tests/support/nested_weston.h"
#include "tests/support/reaction_bound.h"
#include "tests/support/x_session.h"

namespace {

using namespace std::chrono_literals;
using tolvane::platform::WaylandSurface;
using Clock = std::chrono::steady_clock;

// The X screen and weston's output on it.
constexpr int kW = 640, kH = 480;
constexpr std::uint32_t kBlue = 0x0000ff, kRed = 0xff0000, kGreen = 0x00ff00, kYellow = 0xffff00;
// However busy the machine, an update that waits on the compositor longer than this is stuck.
constexpr auto kUpdateBound = 500ms;

struct Probe {
    int x, y;
    std::uint32_t colour;
};

class WaylandSurfaceTest : public ::testing::Test {
  protected:
    explicit WaylandSurfaceTest(testsupport::WestonShell shell = testsupport::WestonShell::Kiosk)
        : weston(x.DisplayName(), kW, kH, shell) {}
    void SetUp() override {
        testsupport::RemoveEnvironmentValue("DISPLAY");
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "wayland", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "wayland");
        // No pointer drawn by weston over the pixels read back.
        SDL_ShowCursor(SDL_DISABLE);
        window = SDL_CreateWindow("tolvane test", 0, 0, kW, kH,
                                  SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        std::string error;
        surface = WaylandSurface::Open(window, &error);
        ASSERT_NE(surface, nullptr) << error;
        EXPECT_EQ(error, "");
    }
    void TearDown() override {
        surface.reset();
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    // Draws a rectangle of the colour (0xRRGGBB, as the surface's pixels are) and updates it.
    void Draw(const SDL_Rect& rect, std::uint32_t colour) {
        ASSERT_EQ(SDL_FillRect(surface->Surface(), &rect, colour), 0) << SDL_GetError();
        UpdateWithinBound(&rect, 1);
    }
    void DrawWhole(std::uint32_t colour) {
        SDL_Surface* pixels = surface->Surface();
        Draw({0, 0, pixels->w, pixels->h}, colour);
    }
    void UpdateWithinBound(const SDL_Rect* rects, int count) {
        const Clock::time_point start = Clock::now();
        surface->Update(rects, count);
        EXPECT_LT(Clock::now() - start, testsupport::ReactionBound(kUpdateBound))
            << "an update waited on the compositor";
    }
    // Waits until the X screen shows every probe, handling SDL's events meanwhile as the program's
    // loop does and retrying kept rectangles; on failure says what the screen showed.
    void ExpectShown(const std::vector<Probe>& probes, const std::string& when) {
        std::string seen;
        const bool shown = testsupport::WaitUntil(
            [&] {
                SDL_PumpEvents();
                surface->Update(nullptr, 0);
                const testsupport::Picture screen = x.Screenshot();
                seen.clear();
                bool all = true;
                for (const Probe& p : probes) {
                    const std::uint32_t at = screen.At(p.x, p.y);
                    all = all && at == p.colour;
                    seen += " (" + std::to_string(p.x) + "," + std::to_string(p.y) +
                            ")=" + Hex(at) + "/" + Hex(p.colour);
                }
                return all;
            },
            10s);
        EXPECT_TRUE(shown) << when << ": screen/expected:" << seen;
    }
    static std::string Hex(std::uint32_t colour) {
        char text[8];
        std::snprintf(text, sizeof text, "%06x", colour);
        return text;
    }

    testsupport::XvfbServer x{kW, kH};
    testsupport::NestedWeston weston;
    testsupport::EnvGuard runtimeDir{"XDG_RUNTIME_DIR", weston.RuntimeDir()};
    testsupport::EnvGuard waylandDisplay{"WAYLAND_DISPLAY", testsupport::NestedWeston::kSocket};
    SDL_Window* window = nullptr;
    std::unique_ptr<WaylandSurface> surface;
};

TEST_F(WaylandSurfaceTest, TheWholeWindowIsShown) {
    ASSERT_EQ(surface->Surface()->w, kW);
    ASSERT_EQ(surface->Surface()->h, kH);
    DrawWhole(kBlue);
    ExpectShown(
        {{kW - 1, 0, kBlue}, {0, kH - 1, kBlue}, {kW - 1, kH - 1, kBlue}, {kW / 2, kH / 2, kBlue}},
        "after the whole window was drawn");
}

// Each square is shown before the next is drawn, so the updates alternate between the buffers:
// the buffer of each update must also bring what the other one showed since it was last used.
TEST_F(WaylandSurfaceTest, EachUpdateKeepsWhatTheEarlierOnesShowed) {
    DrawWhole(kBlue);
    ExpectShown({{kW / 2, kH / 2, kBlue}}, "the background");
    const struct {
        SDL_Rect rect;
        std::uint32_t colour;
    } squares[] = {
        {{30, 30, 40, 40}, kRed},     {{100, 30, 40, 40}, kGreen}, {{200, 30, 40, 40}, kYellow},
        {{300, 300, 40, 40}, kRed},   {{40, 40, 10, 10}, kYellow}, {{590, 430, 50, 50}, kGreen},
        {{100, 30, 20, 40}, kYellow}, {{400, 100, 80, 8}, kGreen},
    };
    std::vector<Probe> all;
    for (const auto& square : squares) {
        Draw(square.rect, square.colour);
        const Probe centre{square.rect.x + square.rect.w / 2, square.rect.y + square.rect.h / 2,
                           square.colour};
        std::erase_if(all, [&](const Probe& p) {
            const SDL_Point point{p.x, p.y};
            return SDL_PointInRect(&point, &square.rect);
        });
        all.push_back(centre);
        all.push_back({square.rect.x, square.rect.y, square.colour});
        ExpectShown(all, "after the square at " + std::to_string(square.rect.x) + "," +
                             std::to_string(square.rect.y));
    }
    ExpectShown({{kW / 2, kH / 2, kBlue}, {0, kH - 1, kBlue}}, "the background at the end");
}

// Many rectangles in one update, more than one list keeps separately.
TEST_F(WaylandSurfaceTest, ManyRectanglesInOneUpdate) {
    DrawWhole(kBlue);
    ExpectShown({{kW / 2, kH / 2, kBlue}}, "the background");
    std::vector<SDL_Rect> rects;
    for (int i = 0; i < 80; ++i)
        rects.push_back({(i % 10) * 60 + 5, (i / 10) * 55 + 5, 20, 20});
    for (const SDL_Rect& r : rects)
        SDL_FillRect(surface->Surface(), &r, kGreen);
    UpdateWithinBound(rects.data(), static_cast<int>(rects.size()));
    std::vector<Probe> probes;
    for (const SDL_Rect& r : rects)
        probes.push_back({r.x + r.w - 1, r.y + r.h - 1, kGreen});
    probes.push_back({kW - 1, kH - 1, kBlue});
    ExpectShown(probes, "after 80 squares in one update");
}

// The desktop shell lets a window change its own size (the kiosk shell keeps it at the output's).
class FloatingWindow : public WaylandSurfaceTest {
  protected:
    FloatingWindow() : WaylandSurfaceTest(testsupport::WestonShell::Desktop) {}
};

TEST_F(FloatingWindow, ASizeChangeGetsBuffersOfTheNewSize) {
    // The shell shows the window at a place of its own choosing, and keeps its top-left corner
    // when it shrinks (so that all of it stays on the output): count what the screen shows. Its
    // pointer, outside the window, may cover part of it.
    constexpr int kPointerArea = 32 * 32;
    const auto expectCounts = [&](std::uint32_t colour, int count, const char* when) {
        std::size_t seen = 0, blue = 0;
        const bool shown = testsupport::WaitUntil(
            [&] {
                SDL_PumpEvents();
                surface->Update(nullptr, 0);
                const testsupport::Picture screen = x.Screenshot();
                seen = static_cast<std::size_t>(
                    std::count(screen.pixels.begin(), screen.pixels.end(), colour));
                blue = static_cast<std::size_t>(
                    std::count(screen.pixels.begin(), screen.pixels.end(), kBlue));
                return seen <= static_cast<std::size_t>(count) &&
                       seen + kPointerArea >= static_cast<std::size_t>(count) &&
                       (colour == kBlue || blue == 0);
            },
            10s);
        EXPECT_TRUE(shown) << when << ": " << seen << " pixels of " << Hex(colour) << ", expected "
                           << count << "; " << blue << " blue left";
    };
    const struct {
        int w, h;
        std::uint32_t colour;
    } sizes[] = {{320, 200, kBlue}, {200, 150, kGreen}, {120, 90, kYellow}};
    for (const auto& size : sizes) {
        SDL_SetWindowSize(window, size.w, size.h);
        SDL_Surface* pixels = surface->Surface();
        ASSERT_EQ(pixels->w, size.w);
        ASSERT_EQ(pixels->h, size.h);
        DrawWhole(size.colour);
        expectCounts(size.colour, size.w * size.h,
                     ("at " + std::to_string(size.w) + " x " + std::to_string(size.h)).c_str());
    }
    EXPECT_EQ(surface->Failure(), "");
}

// What fits of the old pixels is kept when the size changes, until the program draws anew.
TEST_F(FloatingWindow, ASizeChangeKeepsWhatFits) {
    SDL_SetWindowSize(window, 200, 150);
    DrawWhole(kBlue);
    Draw({150, 100, 50, 50}, kRed);
    SDL_SetWindowSize(window, 160, 120);
    SDL_Surface* pixels = surface->Surface();
    ASSERT_EQ(pixels->w, 160);
    const auto at = [&](int px, int py) {
        return static_cast<const std::uint32_t*>(pixels->pixels)[py * pixels->pitch / 4 + px];
    };
    EXPECT_EQ(Hex(at(0, 0)), Hex(kBlue));
    EXPECT_EQ(Hex(at(159, 119)), Hex(kRed));
    EXPECT_EQ(Hex(at(149, 99)), Hex(kBlue));
}

// A stopped compositor releases no buffer: updates return at once and keep their rectangles,
// which are shown once it goes on.
TEST_F(WaylandSurfaceTest, AStoppedCompositorHoldsNothingUp) {
    DrawWhole(kBlue);
    ExpectShown({{200, 200, kBlue}}, "before the compositor stopped");
    weston.Stop();
    const std::uint32_t colours[] = {kRed, kGreen, kYellow, kRed, kGreen};
    for (const std::uint32_t colour : colours)
        Draw({0, 0, 100, 100}, colour);
    EXPECT_TRUE(surface->Waiting()) << "both buffers are held, the last square must wait";
    weston.Continue();
    ExpectShown({{50, 50, kGreen}, {200, 200, kBlue}}, "once the compositor went on");
    EXPECT_FALSE(surface->Waiting());
    EXPECT_EQ(surface->Failure(), "");
}

// SDL takes the buffer off a window it hides: what was drawn meanwhile waits, and the window shows
// all of it again once shown.
TEST_F(WaylandSurfaceTest, AHiddenWindowShowsEverythingOnceShownAgain) {
    DrawWhole(kBlue);
    ExpectShown({{200, 200, kBlue}}, "before the window was hidden");
    SDL_HideWindow(window);
    SDL_PumpEvents();
    Draw({0, 0, 100, 100}, kRed);
    EXPECT_TRUE(surface->Waiting()) << "drawn while hidden";
    SDL_ShowWindow(window);
    ExpectShown({{50, 50, kRed}, {200, 200, kBlue}, {kW - 1, kH - 1, kBlue}}, "once shown again");
}

TEST_F(WaylandSurfaceTest, ACompositorThatWentAwayIsAFailureWithAReason) {
    DrawWhole(kBlue);
    ExpectShown({{200, 200, kBlue}}, "before the compositor went away");
    weston.Kill();
    Draw({0, 0, 100, 100}, kRed);
    Draw({0, 0, 100, 100}, kGreen);
    EXPECT_NE(surface->Failure(), "") << "no failure after the compositor went away";
    EXPECT_NE(surface->Failure().find("compositor"), std::string::npos) << surface->Failure();
    EXPECT_FALSE(surface->Waiting());
    // Drawing goes on into memory of its own: nothing crashes.
    Draw({0, 0, kW, kH}, kYellow);
}

// Off SDL's Wayland driver nothing is opened, and the reason is given.
TEST(WaylandSurfaceElsewhere, AnotherDriverIsRefusedWithAReason) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("tolvane test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    std::string error;
    EXPECT_EQ(WaylandSurface::Open(window, &error), nullptr);
    EXPECT_NE(error, "");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
