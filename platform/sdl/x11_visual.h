// X11 only: what the program asks of the X server for its window beyond what SDL does: a visual
// that SDL's own framebuffer can draw into, for screens whose default visual it cannot (30 bits,
// 10 a channel); full screen as window managers understand it; the keyboard focus only when the
// server can give it.
#pragma once

#include <SDL.h>

namespace tolvane::platform {

// Has SDL make its next windows with a TrueColor visual of 8 bits a channel (24 bits, or 32 with
// alpha) on the window's screen; false when there is none, the window is not an X11 one, or that
// visual was asked for already.
bool UseEightBitVisual(SDL_Window* window);

// Before the window is first shown: asks window managers for it to cover its monitor with nothing
// of theirs over it (_NET_WM_STATE_FULLSCREEN). Without a window manager nothing changes: the
// window is borderless at the size it was made.
void AskForFullScreen(SDL_Window* window);

// Whether the X window is viewable: the server refuses the focus (BadMatch) to one that is not,
// such as a window whose window manager has not yet mapped its frame.
bool Viewable(SDL_Window* window);

// Before SDL destroys the window: where another client destroyed its X window already, SDL would
// wait for ever for the unmap it asks for.
void BeforeDestroy(SDL_Window* window);

// From the window's opening on: the root window's size changes reach the program (as X events in
// SDL_SYSWMEVENTs), since SDL reports no change of a monitor's mode.
void WatchScreenSize(SDL_Window* window);
// Whether the event is a change of the root window's size (xrandr, a monitor plugged in or out).
bool IsScreenResize(const SDL_Event& event);
// The primary monitor's rectangle as RandR has it now (SDL keeps the one it found at start): the
// primary output's, else the first lit one's; false where RandR gives none.
bool PrimaryMonitorNow(SDL_Window* window, SDL_Rect* bounds);

// Whether a window manager runs on the window's screen (one that follows the EWMH says so on the
// root window).
bool WindowManagerRuns(SDL_Window* window);

}  // namespace tolvane::platform
