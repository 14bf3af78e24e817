// X11 only: SDL's wake-up messages that reach the X server after their window is gone are not
// errors that should end the program.
#pragma once

namespace tolvane::platform {

// Installs, once, an Xlib error handler that lets BadWindow answers to SendEvent pass and hands
// every other error to the handler that was installed before it.
void TolerateLateWakeUps();

}  // namespace tolvane::platform
