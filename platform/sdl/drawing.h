// Drawing primitives on the window surface: fill, blit and text, each clipped to a rectangle and
// kept off an excluded one (the open message box), each remembering what it drew for presenting.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>

#include "platform/sdl/raster_font.h"
#include "platform/types.h"

namespace tolvane::platform {

class Video;

struct DrawTarget {
    Video& video;
    SDL_Surface* surface;
    CRect clip;                    // surface coordinates, within the surface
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
