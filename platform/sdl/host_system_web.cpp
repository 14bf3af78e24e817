// The browser. Supports: SDL's one video driver there, drawing into the page's canvas; the page's
// pointer and keys; sound once the page allows it; start-up failures on the console and the page.
// Leaves out: a display connection that can be lost, termination signals (the page's own reload
// and close end the program), a mark of the running program, a virtual key of the system's, a
// desktop scale (the page sizes the canvas).
// Reaches into SDL (each checked against SDL 2.26.5, the cross builds' source): its internal
// senders SDL_SendMouseMotion and SDL_SendMouseButton, the removal of its DOM pointer handlers,
// and the poll-sentinel hint.
// Three things SDL's driver does are done here instead, so that the page idles like a native
// program and a tap lands where it is seen:
// - the wait sleeps on a promise that an SDL event watch resolves (the page's input and SDL's
//   timers, which run on the browser's, both push events), where SDL's sleeps 1 ms at a time;
// - one image of what the canvas shows is kept, and only the rectangles drawn go onto the canvas,
//   where SDL's puts the whole canvas on every update;
// - the pointer comes from the page's pointer events, whose positions are fractional CSS pixels,
//   where SDL's reads whole CSS pixels and then misses board pixels at a fractional scale.
// SDL's poll sentinel is off: with it, SDL_PollEvent returns no event at the sentinel while events
// wait behind it, and a timer's tick queued there (a timer never queues a second) would be left
// until the next input. The page also asks here for its board's scale, so that the whole-pixel
// rule has one home.
// Before the audio device opens, which blocks the page for a while, the browser is let show what
// has been drawn. The page is told when the platform has shut down, since main's return reaches no
// one once the program has waited for the browser; it then shows that the scorer has ended. A
// start-up failure goes to the console and to the page, which shows it where the board would be.
#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/host_system.h"

// SDL's own senders of pointer input, which its browser driver calls from its DOM handlers: input
// sent through them keeps SDL's pointer position, buttons and focus its own. Internal to SDL, not
// in its headers: declared as SDL 2.26.5 defines them (src/events/SDL_mouse.c).
extern "C" int SDL_SendMouseMotion(SDL_Window* window, Uint32 mouseID, int relative, int x, int y);
extern "C" int SDL_SendMouseButton(SDL_Window* window, Uint32 mouseID, Uint8 state, Uint8 button);

// The page's half, in host_system_web.js.
extern "C" {
void tolvane_page_sleep(int timeoutMs);
void tolvane_page_wake();
void tolvane_page_show_frame();
void tolvane_page_put_rects(const void* pixels, int pitch, int width, int height, const int* rects,
                            int count);
void tolvane_page_listen_to_pointer();
void tolvane_page_stop_listening_to_pointer();
void tolvane_page_startup_failed(const char* line);
void tolvane_page_ended();
}

namespace tolvane::platform {
namespace {

// The one window, while the pointer is taken from SDL's driver.
SDL_Window* pointerWindow = nullptr;
bool watchingForWake = false;

int WakeOnEvent(void*, SDL_Event*) {
    tolvane_page_wake();
    return 0;
}

// The window pixel under a position offset CSS pixels into a canvas size CSS pixels long that
// shows pixels window pixels. The multiplication comes first, so that a position on the edge
// between two pixels gives the exact whole number of the second; a position on the canvas stays
// on it whatever the rounding.
int WindowPixel(double offset, double size, int pixels) {
    if (size <= 0)
        return -1;
    const int pixel = static_cast<int>(std::floor(offset * pixels / size));
    return offset >= 0 && offset < size ? std::clamp(pixel, 0, pixels - 1) : pixel;
}

}  // namespace

namespace host_system {

bool PrepareVideoStart(std::string*) {
    // The sentinel's behaviour as of SDL 2.26.5 (the file's opening comment).
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    return true;
}

// Opening the device makes the page's AudioContext, which holds the page's thread for about a
// tenth of a second in Chromium: what the program has drawn, its first frame at start, is shown
// first.
void AfterAudioStart() {
    tolvane_page_show_frame();
}

// The browser's key events reach the program through SDL's symbol and physical key only.
void WatchKeyMessages() {}

void StopWatchingKeyMessages() {}

UINT SystemVirtualKey(const SDL_Keysym&) {
    return 0;
}

bool WaitForEvent(SDL_Event& event, int timeoutMs) {
    // SDL forgets its watches when it quits; SDL_AddEventWatch needs no started subsystem.
    if (!watchingForWake) {
        SDL_AddEventWatch(WakeOnEvent, nullptr);
        watchingForWake = true;
    }
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs < 0 ? 0 : timeoutMs);
    while (!SDL_PollEvent(&event)) {
        int sleepMs = -1;
        if (timeoutMs >= 0) {
            const Uint64 now = SDL_GetTicks64();
            if (now >= deadline)
                return false;
            sleepMs = static_cast<int>(deadline - now);
        }
        tolvane_page_sleep(sleepMs);
    }
    return true;
}

void PresentRects(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* rects, int count) {
    // The driver's framebuffer has this format; anything else goes SDL's way.
    if (!surface || surface->format->format != SDL_PIXELFORMAT_XBGR8888) {
        SDL_UpdateWindowSurfaceRects(window, rects, count);
        return;
    }
    static_assert(sizeof(SDL_Rect) == 4 * sizeof(int));
    tolvane_page_put_rects(surface->pixels, surface->pitch, surface->w, surface->h,
                           reinterpret_cast<const int*>(rects), count);
}

void WindowOpened(SDL_Window* window) {
    // SDL's handlers that place the pointer by whole CSS pixels, on the canvas and (the release)
    // on the document; its wheel, key and focus handlers stay. The targets SDL 2.26.5's browser
    // driver registers them on.
    const char* canvas = "#canvas";
    emscripten_set_mousemove_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 0, nullptr);
    emscripten_set_mouseenter_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_mouseleave_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_touchstart_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, 0, nullptr);
    pointerWindow = window;
    tolvane_page_listen_to_pointer();
}

void WindowClosing(SDL_Window*) {
    tolvane_page_stop_listening_to_pointer();
    pointerWindow = nullptr;
}

void AfterPlatformShutdown() {
    SDL_DelEventWatch(WakeOnEvent, nullptr);
    watchingForWake = false;
    tolvane_page_ended();
}

// The page sizes the canvas itself, so the program draws at scale 1.
double DesktopScale() {
    return 1.0;
}

bool ScreenChanged(const SDL_Event&, SDL_Window*, SDL_Rect*) {
    return false;
}

}  // namespace host_system

// The page is the only copy; nothing looks for another.
void MarkProgramRunning() {}

void ReportStartupFailure(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    tolvane_page_startup_failed(line);
}

// Device pixels per canvas pixel for the page's board in a space of width x height device pixels,
// the canvas being canvasWidth x canvasHeight: the desktop's whole-pixel rule for the largest fit,
// while that whole number fills three quarters of the fit; else the fit itself, a fraction.
extern "C" EMSCRIPTEN_KEEPALIVE double PageBoardScale(double width, double height, int canvasWidth,
                                                      int canvasHeight) {
    constexpr double kWholeScaleShare = 0.75;
    if (canvasWidth <= 0 || canvasHeight <= 0 || !(width > 0) || !(height > 0))
        return 1.0;
    const double fit = std::min(width / canvasWidth, height / canvasHeight);
    const int whole = WholePixelScale(fit, static_cast<int>(width), static_cast<int>(height),
                                      {canvasWidth, canvasHeight});
    return whole <= fit && whole >= kWholeScaleShare * fit ? whole : fit;
}

// A pointer event of the page's: kind 0 a move, 1 a press, 2 a release of the DOM button given,
// 3 a cancel (the browser took the touch for a scroll or a gesture), which releases every button
// SDL holds, so that the next press counts.
extern "C" EMSCRIPTEN_KEEPALIVE void PointerOnCanvas(int kind, double x, double width, double y,
                                                     double height, int button) {
    SDL_Window* window = pointerWindow;
    if (!window)
        return;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    SDL_GetWindowSize(window, &pixelsWide, &pixelsHigh);
    SDL_SendMouseMotion(window, 0, 0, WindowPixel(x, width, pixelsWide),
                        WindowPixel(y, height, pixelsHigh));
    if (kind == 3) {
        const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
        for (Uint8 sdlButton = SDL_BUTTON_LEFT; sdlButton <= SDL_BUTTON_RIGHT; ++sdlButton) {
            if (held & SDL_BUTTON(sdlButton))
                SDL_SendMouseButton(window, 0, SDL_RELEASED, sdlButton);
        }
        return;
    }
    if (kind == 0 || button < 0 || button > 2)
        return;
    // The DOM numbers the buttons left, middle, right from 0.
    const Uint8 sdlButton = static_cast<Uint8>(SDL_BUTTON_LEFT + button);
    SDL_SendMouseButton(window, 0, kind == 1 ? SDL_PRESSED : SDL_RELEASED, sdlButton);
}

}  // namespace tolvane::platform
