// Linux. Supports: X11, Wayland and the console (KMSDRM), only video drivers that show a window;
// X's error handlers (x11_errors.cpp), a visual SDL can draw into (x11_visual.cpp), the key-repeat
// fix of SDL's X11 driver; the desktop's scale (desktop_scale_linux.cpp); standard descriptors
// that are never the display connection; libasound kept quiet; start-up failures as one line on
// standard error; termination signals (signals.cpp).
// Leaves out: a virtual key of the system's (keys go by SDL's symbol and physical key), a mark of
// the running program. Reaches into SDL (checked against SDL 2.26.5, Debian 12's libsdl2 and the
// cross builds' source): the X events SDL's driver hands its event watches, and the libasound
// SDL loaded (dlsym, never a second copy).
#include <SDL.h>
#include <SDL_syswm.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sdl/host_system.h"
#if TOLVANE_HAVE_X11
#include "platform/sdl/x11_errors.h"
#include "platform/sdl/x11_visual.h"
#endif

namespace tolvane::platform::host_system {
namespace {

// libwayland connects only through WAYLAND_SOCKET, an absolute WAYLAND_DISPLAY or XDG_RUNTIME_DIR;
// with none of them it prints its own complaint, so the driver is not worth trying.
bool WaylandReachable() {
    const char* socket = SDL_getenv("WAYLAND_SOCKET");
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    return (socket && *socket) || (display && display[0] == '/') || (runtime && *runtime);
}

// Without a display SDL would fall back to drivers that draw into memory only, and the program
// would run unseen. Unless SDL_VIDEODRIVER names a driver, only drivers that show a window are
// tried, so a missing display is a start-up failure.
void PreferDriversThatShowSomething() {
    constexpr std::string_view kInvisible[] = {"offscreen", "dummy", "evdev"};
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (std::find(std::begin(kInvisible), std::end(kInvisible), name) != std::end(kInvisible) ||
            (name == "wayland" && !WaylandReachable())) {
            continue;
        }
        drivers += (drivers.empty() ? "" : ",") + std::string(name);
    }
    // A hint of normal priority gives way to the SDL_VIDEODRIVER environment variable.
    if (!drivers.empty())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// The program reads keys, never text, yet SDL's X11 driver opens Xlib's input method, which parses
// the locale's thousands of compose sequences at start (about a third of the start's CPU time)
// for nothing: where SDL will start on X11, Xlib is given an empty list instead. Keys arrive as
// before. Not where SDL may go on to Wayland, whose keyboard library cannot read an empty list and
// says so on standard error.
void SkipComposeSequencesOnX11() {
    const char* display = SDL_getenv("DISPLAY");
    const char* drivers = SDL_getenv("SDL_VIDEODRIVER");
    if (display && *display && (!drivers || !*drivers || std::strncmp(drivers, "x11", 3) == 0))
        setenv("XCOMPOSEFILE", "/dev/null", 1);
}

// A process started with descriptor 0, 1 or 2 closed (a shell's 2>&-) would hand it to the next
// file it opens, the display connection say, and the lost-display line would then be written into
// that. Each closed one is opened on /dev/null; open takes the lowest free descriptor.
void OpenClosedStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != descriptor)
            close(opened);
    }
}

// libasound's snd_lib_error_handler_t, reached through the library SDL has already loaded, so the
// program neither links libasound nor needs its headers to build.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Keeps libasound from printing its configuration errors on standard error when SDL's ALSA driver
// looks for a sound card on a machine that has none: gives the copy SDL loaded a silent error
// handler. A fresh load of the library prints again, so this runs after each start of SDL's audio.
void QuietAlsaIfInUse() {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "alsa") != 0)
        return;
    // RTLD_NOLOAD: only the copy SDL loaded, never a second one.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return;
    if (auto set =
            reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
    dlclose(library);
}

// What the console (SDL's KMSDRM driver) lacks: a DRM device, permission to it, input devices or
// permission to them; empty where all are there.
std::string WhatTheConsoleLacks() {
    std::error_code ignored;
    std::string card;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored)) {
        if (entry.path().filename().string().starts_with("card"))
            card = entry.path().string();
    }
    if (card.empty())
        return "no DRM device in /dev/dri";
    if (access(card.c_str(), R_OK | W_OK) != 0)
        return "no permission to " + card;
    bool anyInput = false;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/input", ignored)) {
        if (!entry.path().filename().string().starts_with("event"))
            continue;
        anyInput = true;
        if (access(entry.path().c_str(), R_OK) == 0)
            return {};
    }
    return anyInput ? "no permission to the input devices in /dev/input"
                    : "no input devices in /dev/input";
}

// The X keys released since their last press, and the X press whose key-down SDL queues next.
struct KeyRepeatState {
    std::bitset<256> releasedSincePress;  // by X keycode
    int pressedKeycode = -1;
};
KeyRepeatState keyRepeats;

// SDL passes every X event to event watches as an SDL_SYSWMEVENT just before it translates it, so
// the X press of a key-down is the last X key event seen when the key-down itself is pushed. Runs
// in the thread that pushes the event, before it is queued.
int SDLCALL WatchKeyRepeats(void*, SDL_Event* event) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event->type == SDL_SYSWMEVENT && event->syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = event->syswm.msg->msg.x11.event;
        if (x.type == KeyRelease && x.xkey.keycode < keyRepeats.releasedSincePress.size())
            keyRepeats.releasedSincePress.set(x.xkey.keycode);
        if (x.type == KeyPress)
            keyRepeats.pressedKeycode = static_cast<int>(x.xkey.keycode);
        return 0;
    }
#endif
    if (event->type == SDL_KEYDOWN && keyRepeats.pressedKeycode >= 0) {
        const auto keycode = static_cast<std::size_t>(keyRepeats.pressedKeycode);
        keyRepeats.pressedKeycode = -1;
        if (keycode < keyRepeats.releasedSincePress.size()) {
            // SDL hands watches the event it is about to queue.
            if (keyRepeats.releasedSincePress.test(keycode))
                event->key.repeat = 0;
            keyRepeats.releasedSincePress.reset(keycode);
        }
    }
    return 0;
}

}  // namespace

std::string WhereVideoWasSought() {
    const char* display = SDL_getenv("DISPLAY");
    std::string where =
        display && *display ? std::string("DISPLAY=") + display : std::string("DISPLAY is unset");
    if (!WaylandReachable())
        where += "; WAYLAND_DISPLAY and XDG_RUNTIME_DIR unset";
    if (const std::string console = WhatTheConsoleLacks(); !console.empty())
        where += "; console: " + console;
    return " (" + where + ")";
}

bool PrepareVideoStart(std::string* error) {
    PreferDriversThatShowSomething();
    SkipComposeSequencesOnX11();
    // The window is borderless: on Wayland libdecor would draw nothing, yet it looks for its
    // plugins and complains on standard error when it finds none.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
#if TOLVANE_HAVE_X11
    // Before SDL's X11 driver starts: it chains its own handler to this one and puts this one
    // back when it closes its connections, which is when late answers are read.
    SurviveXErrors();
#endif
    // Only SDL's Wayland driver named: libwayland would print its own complaint before failing.
    const char* drivers = SDL_getenv("SDL_VIDEODRIVER");
    if (drivers && std::string_view(drivers) == "wayland" && !WaylandReachable()) {
        *error =
            "wayland not available: no Wayland compositor to connect to "
            "(SDL_VIDEODRIVER=wayland; WAYLAND_DISPLAY and XDG_RUNTIME_DIR unset)";
        return false;
    }
    return true;
}

bool PrepareWindowWithFramebuffer([[maybe_unused]] SDL_Window* window) {
#if TOLVANE_HAVE_X11
    return UseEightBitVisual(window);
#else
    return false;
#endif
}

void EndOnLostDisplay() {
    OpenClosedStandardDescriptors();
#if TOLVANE_HAVE_X11
    // From the first window on, a lost X connection ends the program at once, not through exit().
    tolvane::platform::EndOnLostDisplay();
#endif
}

void WindowCreated([[maybe_unused]] SDL_Window* window) {
#if TOLVANE_HAVE_X11
    AskForFullScreen(window);
    WatchScreenSize(window);
#endif
}

bool ScreenChanged(const SDL_Event& event, [[maybe_unused]] SDL_Window* window, SDL_Rect* primary) {
#if TOLVANE_HAVE_X11
    if (IsScreenResize(event))
        return PrimaryMonitorNow(window, primary) || SDL_GetDisplayBounds(0, primary) == 0;
#endif
    return event.type == SDL_DISPLAYEVENT && SDL_GetDisplayBounds(0, primary) == 0;
}

void WindowClosing([[maybe_unused]] SDL_Window* window) {
#if TOLVANE_HAVE_X11
    BeforeDestroy(window);
#endif
}

bool MayTakeKeyboardFocus([[maybe_unused]] SDL_Window* window,
                          [[maybe_unused]] FocusOccasion occasion) {
#if TOLVANE_HAVE_X11
    return Viewable(window) && (occasion == FocusOccasion::Shown || !WindowManagerRuns(window));
#else
    return occasion == FocusOccasion::Shown;
#endif
}

void AfterAudioStart() {
    QuietAlsaIfInUse();
}

// X11's key events carry no virtual key: the key map works from SDL's symbol and physical key.
// What is watched is SDL's repeat flag (below): SDL's X11 driver drops a key release when a press
// of the same key waits within 2 ms behind it anywhere in the X queue (its test for servers that
// send auto-repeats as release-press pairs), and then reports that press, a new one, as a repeat.
// It also has the server send no release between real auto-repeats, so a key-down that follows an
// X release of its key is a new press whatever SDL says. The watch sees the X events before SDL
// translates them and clears the flag on such key-downs before they are queued. Other video
// drivers report repeats correctly. (Checked against SDL 2.26.5's X11 driver.)
void WatchKeyMessages() {
    keyRepeats = {};
    // SDL starts its event loop with these events off. They are queued as well, and the loops
    // pass them over.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(&WatchKeyRepeats, nullptr);
}

void StopWatchingKeyMessages() {
    SDL_DelEventWatch(&WatchKeyRepeats, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

UINT SystemVirtualKey(const SDL_Keysym&) {
    return 0;
}

}  // namespace tolvane::platform::host_system

namespace tolvane::platform {

// No installer looks for a running copy here.
void MarkProgramRunning() {}

void ReportStartupFailure(const char* line) {
    std::fprintf(stderr, "%s\n", line);
}

}  // namespace tolvane::platform
