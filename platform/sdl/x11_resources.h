// X11 only: the desktop's Xft.dpi resource, read through a short connection of the program's own
// (SDL keeps its connection to itself) on a thread of its own while SDL's video starts, so that the
// read costs the start nothing.
#pragma once

#include <string>

namespace tolvane::platform {

// Starts reading the resource where DISPLAY names an X server and SDL_VIDEODRIVER no other driver,
// unless a read is under way. Before SDL's video starts: it makes Xlib safe for threads first, as
// SDL's X11 driver does.
void StartReadingXftDpi();

// The resource's text, empty where the screen sets none or cannot be reached: the started read's,
// else read now.
std::string XftDpiResource();

}  // namespace tolvane::platform
