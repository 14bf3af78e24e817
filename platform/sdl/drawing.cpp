// Clipped drawing on the window surface. Every primitive splits its rectangle into the pieces
// inside the clip and outside the excluded rectangle, draws each and marks it for presenting.
#include "platform/sdl/drawing.h"

#include <array>
#include <vector>

#include "platform/sdl/rect_math.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/video.h"

namespace tolvane::platform {
namespace {

std::vector<CRect> VisiblePieces(const DrawTarget& target, const CRect& rect) {
    const CRect clipped = Intersect(rect, target.clip);
    if (IsEmpty(clipped))
        return {};
    if (!target.exclude)
        return {clipped};
    return Subtract(clipped, *target.exclude);
}

SDL_Rect ToSdl(const CRect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

// The box that a text alignment gives a line width wide in a font height high: from the anchor's
// height down, starting at the anchor or centred on it; empty for a line of no width.
CRect AnchoredBox(int width, int height, CPoint anchor, UINT align) {
    if (width <= 0)
        return {};
    const int left = (align & TA_CENTER) == TA_CENTER ? anchor.x - width / 2 : anchor.x;
    return RectAt(left, anchor.y, width, height);
}

// The colour a coverage level gives between background and text colour, one channel at a time:
// 256 even steps, divided by 255 with the rounding of the renderer the font was made with, so
// that text looks the same pixel for pixel.
std::uint8_t Shade(int background, int foreground, int level) {
    const int step = level * (foreground - background);
    const int sign = foreground >= background ? 1 : 255;
    return static_cast<std::uint8_t>(background + ((step + sign + (step >> 8)) >> 8));
}

}  // namespace

void FillRect(const DrawTarget& target, const CRect& rect, COLORREF color) {
    const Uint32 pixel =
        SDL_MapRGB(target.surface->format, GetRValue(color), GetGValue(color), GetBValue(color));
    for (const CRect& piece : VisiblePieces(target, rect)) {
        const SDL_Rect area = ToSdl(piece);
        SDL_FillRect(target.surface, &area, pixel);
        target.video.MarkDrawn(piece);
    }
}

void BlitSurface(const DrawTarget& target, SDL_Surface* source, const CRect& sourceRect,
                 CPoint destination) {
    const CRect within = Intersect(sourceRect, {0, 0, source->w, source->h});
    const int dx = destination.x - sourceRect.left;
    const int dy = destination.y - sourceRect.top;
    for (const CRect& piece : VisiblePieces(target, Offset(within, dx, dy))) {
        SDL_Rect from = ToSdl(Offset(piece, -dx, -dy));
        SDL_Rect to = ToSdl(piece);
        SDL_BlitSurface(source, &from, target.surface, &to);
        target.video.MarkDrawn(piece);
    }
}

void DrawText(const DrawTarget& target, const RasterFont& font, std::string_view text,
              CPoint anchor, UINT align, COLORREF foreground, COLORREF background) {
    TextLine line = font.Lay(text);
    const CRect box = AnchoredBox(line.width, font.Height(), anchor, align);
    if (IsEmpty(box) || VisiblePieces(target, box).empty())
        return;
    const SurfacePtr shaded(SDL_CreateRGBSurfaceWithFormatFrom(
        line.coverage.data(), line.width, line.height, 8, line.width, SDL_PIXELFORMAT_INDEX8));
    if (!shaded)
        return;
    std::array<SDL_Color, 256> levels;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const int c = static_cast<int>(level);
        levels[level] = {Shade(GetRValue(background), GetRValue(foreground), c),
                         Shade(GetGValue(background), GetGValue(foreground), c),
                         Shade(GetBValue(background), GetBValue(foreground), c), 0xFF};
    }
    SDL_SetPaletteColors(shaded->format->palette, levels.data(), 0,
                         static_cast<int>(levels.size()));
    BlitSurface(target, shaded.get(), {0, 0, line.width, line.height}, {box.left, box.top});
}

}  // namespace tolvane::platform
