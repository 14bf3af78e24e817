// What the platform does differently on each operating system, one small source file per system
// chosen by the build (host_system_linux.cpp, host_system_windows.cpp, host_system_web.cpp;
// host_system_desktop.cpp holds what Linux and Windows share, host_system_no_x11.cpp what Windows
// and the browser share): the rest of the layer calls these and has no system #ifs of its own.
// Each host file also defines engine.h's MarkProgramRunning and ReportStartupFailure.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/types.h"

struct SDL_Keysym;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace tolvane::platform::host_system {

// Before SDL's video starts: which of SDL's video drivers it may try, and what a driver needs in
// place before it starts. False, with the reason in *error, where it cannot start and that is
// known before it is tried (the drivers named in SDL_VIDEODRIVER have nothing to connect to, and a
// library of theirs would say so first in words of its own).
bool PrepareVideoStart(std::string* error);

// Where SDL's video drivers looked for a display, for the line that says none could start ("
// (DISPLAY is unset; ...)"); empty where nothing is worth saying.
std::string WhereVideoWasSought();

// After the video driver could not give the window a framebuffer of its own: prepares the next
// window so that it gets one where the system allows (X11 on a 30-bit screen: another visual);
// false where nothing would change.
bool PrepareWindowWithFramebuffer(SDL_Window* window);

// Once, before the program's start-up: a lost display connection is to end the program at once,
// with its one line on standard error, never written into the display connection itself.
void EndOnLostDisplay();

// After each start of SDL's audio.
void AfterAudioStart();

// The desktop's scale as the system reports it, 1.0 being 96 dpi (Windows: the primary monitor's
// DPI; X11: the Xft.dpi resource, else GDK_SCALE; elsewhere 1.0). Needs SDL's video started.
double DesktopScale();

// Once SDL's video has started, and before it stops: where the system's key messages carry a
// virtual key of their own (Windows), each key-down is given the one of its message; where SDL's
// driver marks new presses as repeats (X11), the mark is taken off.
void WatchKeyMessages();
void StopWatchingKeyMessages();

// The virtual key the system gave with a key-down, 0 where it gave none (and SDL's symbol and
// physical key decide).
UINT SystemVirtualKey(const SDL_Keysym& keysym);

// Waits for the next event and takes it: true with it in event, false once timeoutMs have passed
// without one (-1: no limit; then false means SDL failed). The browser's own wait sleeps until an
// event arrives, where SDL's polls every millisecond.
bool WaitForEvent(SDL_Event& event, int timeoutMs);

// Shows the rectangles of the window surface drawn since the last time, and nothing else.
void PresentRects(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* rects, int count);

// Once the window is made and before it is first shown: where window managers may keep panels
// over a window that does not ask for full screen (X11), it asks.
void WindowCreated(SDL_Window* window);

// Why the program would give its window the keyboard focus itself.
enum class FocusOccasion {
    Shown,     // the window was opened, or a click reached it without the focus
    Returned,  // the window was mapped again or the pointer entered it
};
// Whether it may ask now: the system can give the focus to the window at this moment (X11: the
// window is viewable, else the server refuses) and, when it returned, nothing else gives the
// focus (X11: no window manager, which would give it as its user set; taking it would steal it).
bool MayTakeKeyboardFocus(SDL_Window* window, FocusOccasion occasion);

// Whether the event tells of a change of the screen (a monitor's mode, one plugged in or out); then
// the primary monitor's rectangle now, in real pixels, is in *primary.
bool ScreenChanged(const SDL_Event& event, SDL_Window* window, SDL_Rect* primary);

// After the window opens and before it closes: where SDL's driver places the pointer less exactly
// than the system reports it (the browser's whole CSS pixels), the pointer is taken from it; on
// X11, a window another client destroyed is not waited for.
void WindowOpened(SDL_Window* window);
void WindowClosing(SDL_Window* window);

// Once the platform has shut down: where no one sees the program end (the browser's page), it is
// told.
void AfterPlatformShutdown();

}  // namespace tolvane::platform::host_system
