// Enlarging a part of a picture by a whole number: each pixel becomes an exact k x k block of its
// colour (nearest neighbour, no smoothing), for the presentation of the logical picture on a
// window k times its size.
#pragma once

#include <SDL.h>

#include "platform/types.h"

namespace tolvane::platform {

// The rectangle of the target that shows the source's rectangle: k times it, stretched to the
// target's right and bottom edges where it reaches the source's (the target's last few columns
// and rows, when its size is no multiple of k, repeat the source's last one). Empty where the
// rectangle lies outside the source.
CRect BlockRect(const CRect& sourceRect, int k, const SDL_Surface& source,
                const SDL_Surface& target);

// Copies the source's rectangle into BlockRect of the target, pixel by pixel as k x k blocks. Both
// surfaces have the same pixel format and need no locking (window and memory surfaces).
void CopyAsBlocks(const SDL_Surface& source, const CRect& sourceRect, int k, SDL_Surface& target);

// True when the target already shows the source's rectangle as blocks: each source pixel equals
// the top-left pixel of its block (blocks are only ever written whole, by CopyAsBlocks).
bool ShowsAsBlocks(const SDL_Surface& source, const CRect& sourceRect, int k,
                   const SDL_Surface& target);

}  // namespace tolvane::platform
