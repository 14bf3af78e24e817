// The one place that turns SDL events into window messages, and the loops built on it.
#pragma once

#include <SDL.h>

namespace tolvane::platform {

class Session;

// Translates one SDL event of the main loop into messages and handles them.
void HandleEvent(Session& session, const SDL_Event& event);

// Posts WM_CLOSE to the main window (a window-manager close request).
void PostCloseRequest(Session& session);

// The one wait for the next event, shared by the message loop and the message box's loop; it also
// closes the audio device once idle. False (with the reason recorded) when SDL cannot wait.
bool WaitForEvent(Session& session, SDL_Event& event);

// Does one piece of pending work (a posted message, an event, or the paint requests) and presents
// what it drew; false when nothing was pending.
bool HandlePending(Session& session);
// Handles everything pending, then returns without waiting.
void PumpPending(Session& session);
// The message loop: runs until the main window is gone.
void RunMessageLoop(Session& session);

}  // namespace tolvane::platform
