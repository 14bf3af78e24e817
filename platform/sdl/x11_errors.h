// X11 only: which X errors end the program and how. An error answering a request never does; a
// lost connection ends the program at once.
#pragma once

namespace tolvane::platform {

// Installs an Xlib error handler that lets every error answering a request pass (SDL's own
// handler, installed over it, hands them on to it).
void SurviveXErrors();

// Installs an Xlib I/O error handler that, when any connection to the X server breaks, writes one
// line on standard error and ends the process with status 1 without running exit handlers or
// destructors (they would reach the dead connection through SDL's shutdown and wait on it).
void EndOnLostDisplay();

}  // namespace tolvane::platform
