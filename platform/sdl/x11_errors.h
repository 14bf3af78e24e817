// X11 only: which X errors end the program and how. SDL's wake-up messages that reach the X
// server after their window is gone are not errors; a lost connection ends the program at once.
#pragma once

namespace tolvane::platform {

// Installs, once, an Xlib error handler that lets BadWindow answers to SendEvent pass and hands
// every other error to the handler that was installed before it.
void TolerateLateWakeUps();

// Installs an Xlib I/O error handler that, when any connection to the X server breaks, writes one
// line on standard error and ends the process with status 1 without running exit handlers or
// destructors (they would reach the dead connection through SDL's shutdown and wait on it).
void EndOnLostDisplay();

}  // namespace tolvane::platform
