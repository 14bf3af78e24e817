// Drawing on a window k times larger than the logical screen seen from above: each logical pixel
// is an exact k x k block of its colour (nearest neighbour, no smoothing). The logical screen is
// the window's size over k, rounded down; where the window's size is no multiple of k, the last
// logical column and row stretch to the window's right and bottom edges.
#pragma once

#include <SDL.h>

#include "platform/types.h"

namespace tolvane::platform {

// The logical screen a window of k window pixels a side per logical pixel shows.
CRect LogicalScreen(int k, const SDL_Surface& window);

// The window's rectangle that shows a logical rectangle: k times it, stretched to the window's
// right and bottom edges where it reaches the logical screen's. Empty outside the logical screen.
CRect BlockRect(const CRect& logicalRect, int k, const SDL_Surface& window);

// Writes the source's pixels inside sourceRect as blocks, sourceRect's corner on the logical point
// at; what falls outside the source or the logical screen is left out. Source and window have the
// same pixel format and need no locking (window and memory surfaces).
void CopyAsBlocks(const SDL_Surface& source, const CRect& sourceRect, CPoint at, int k,
                  SDL_Surface& window);

// True when the window already shows those pixels there: each equals the top-left pixel of its
// block (blocks are only ever written whole).
bool ShowsAsBlocks(const SDL_Surface& source, const CRect& sourceRect, CPoint at, int k,
                   const SDL_Surface& window);

// True when every block of the logical rectangle already holds the window-format pixel value.
bool ShowsFilled(const CRect& logicalRect, Uint32 pixel, int k, const SDL_Surface& window);

}  // namespace tolvane::platform
