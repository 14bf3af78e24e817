// The one translation of SDL events into what they mean to the windows, and the loops built on it,
// for engine.cpp and the test seam.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/types.h"

namespace tolvane::platform {

class Session;

// User input as the windows receive it: WM_MOUSEMOVE, WM_LBUTTONDOWN or WM_LBUTTONUP with the
// surface point (its window's client point is packed on delivery), WM_KEYDOWN with the virtual key
// and the packed repeat count and flags, or WM_SETFOCUS when the window manager gives the program
// the focus.
struct WindowInput {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CPoint point;
};

// What translation carries from one event to the next; only events.cpp touches it.
struct TranslatorState {
    // The key whose press ended a modal loop, while it is still held down: its auto-repeats belong
    // to that loop and are swallowed, so holding Escape a little long does not also undo. A new
    // press of it acts.
    std::optional<std::int32_t> keyHeldFromModalLoop;
    // The window manager asked to close the program and the message loop has not posted WM_CLOSE
    // for it yet: a modal loop ends at once, as for a termination signal, and however many close
    // events arrived they make one WM_CLOSE.
    bool closeRequested = false;
};

// A loop nested in a handler, for something drawn over the windows at area (surface coordinates):
// it keeps delivering timer ticks and paint requests to the windows and hands all user input to
// ends instead, until ends returns true, the window is gone, or a close request from the window
// manager or a termination signal is pending; the message loop then posts WM_CLOSE. redraw runs
// after the windows under area have been repainted (an exposure or a size change may have wiped
// it).
void RunModalLoop(Session& session, const CRect& area,
                  const std::function<bool(const WindowInput&)>& ends,
                  const std::function<void()>& redraw);

// Handles everything pending, then returns without waiting.
void PumpPending(Session& session);
// The message loop: runs until mainWindow is gone (at once when it does not exist). Close requests
// and the focus from the window manager go to mainWindow meanwhile.
void RunMessageLoop(Session& session, std::uint32_t mainWindow);

}  // namespace tolvane::platform
