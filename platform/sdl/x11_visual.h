// X11 only: a visual that SDL's own framebuffer can draw into, for screens whose default visual it
// cannot (30 bits, 10 a channel).
#pragma once

#include <SDL.h>

namespace tolvane::platform {

// Has SDL make its next windows with a TrueColor visual of 8 bits a channel (24 bits, or 32 with
// alpha) on the window's screen; false when there is none, the window is not an X11 one, or that
// visual was asked for already.
bool UseEightBitVisual(SDL_Window* window);

}  // namespace tolvane::platform
