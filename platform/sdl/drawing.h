// Drawing primitives on the window surface: fill, blit and text, each clipped to a rectangle and
// kept off an excluded one (the open message box), each remembering what it drew for presenting.
// Coordinates are logical pixels; at a scale k above 1 each is a k x k block of the window
// (block_scaling.h).
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/sdl/block_scaling.h"
#include "platform/sdl/raster_font.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/types.h"

namespace tolvane::platform {

// The window surface the primitives draw on and what they drew on it since the last present.
struct Canvas {
    SDL_Surface* surface = nullptr;  // the window's; null without one
    int scale = 1;                   // window pixels a side per logical pixel
    // At a scale above 1 a piece whose blocks the window shows already is neither written nor
    // marked, unless this is set: after the window's picture on the screen was lost, or on a new
    // surface, everything drawn is shown (but a piece inside a rectangle drawn since the last
    // present is shown with it in any case).
    bool showAll = true;
    std::vector<CRect> drawn;  // logical rectangles, within the surface's logical screen
    SurfacePtr band;           // a few rows of a picture converted to the window's format

    CRect LogicalRect() const { return surface ? LogicalScreen(scale, *surface) : CRect{}; }
};

struct DrawTarget {
    Canvas& canvas;
    CRect clip;                    // logical, within the canvas
    std::optional<CRect> exclude;  // never drawn on
};

void FillRect(const DrawTarget& target, const CRect& rect, COLORREF color);
// Copies source's pixels inside sourceRect so that sourceRect's corner lands on destination.
void BlitSurface(const DrawTarget& target, SDL_Surface* source, const CRect& sourceRect,
                 CPoint destination);
// Opaque text in the raster font, anchored by the text alignment on a box as wide as the line and
// as high as the font: each pixel blends foreground and background by its coverage. The line is
// drawn from the box's top-left corner (a glyph reaching beyond the font's height makes it taller
// than the box).
void DrawText(const DrawTarget& target, const RasterFont& font, std::string_view text,
              CPoint anchor, UINT align, COLORREF foreground, COLORREF background);

}  // namespace tolvane::platform
