// Clipped drawing on the window surface. Every primitive splits its rectangle into the pieces
// inside the clip and outside the excluded rectangle, draws each and marks it for presenting. At
// scale 1 these are SDL's own fill and blit; above it each piece is written as blocks straight into
// the window, a picture in another pixel format converted a few rows at a time on the way.
#include "platform/sdl/drawing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/sdl/rect_math.h"

namespace tolvane::platform {
namespace {

// Beyond this many separate rectangles one bounding rectangle is presented instead.
constexpr std::size_t kMaxPresentRects = 64;
// Rows of a picture converted to the window's format at a time: small enough to stay in the cache.
constexpr int kBandRows = 8;

// Whether a piece the window shows already may be left out: it is on the screen, or it is inside
// a rectangle that the next present shows anyway (the start-up's second paint of the whole screen,
// after the window's first expose, is such a piece).
bool MayLeaveOut(const Canvas& canvas, const CRect& piece) {
    return !canvas.showAll || std::any_of(canvas.drawn.begin(), canvas.drawn.end(),
                                          [&](const CRect& r) { return Contains(r, piece); });
}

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

// Whether the window can take the picture's pixels as they are: the same format, read without
// locking, copied without a colour key or blending.
bool CopiesAsIs(SDL_Surface& source, const SDL_Surface& window) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(&source, &blend);
    return source.format->format == window.format->format && !SDL_MUSTLOCK(&source) &&
           !SDL_HasColorKey(&source) && blend == SDL_BLENDMODE_NONE;
}

// The canvas's band surface, at least width pixels wide, in the window's format.
SDL_Surface* Band(Canvas& canvas, int width) {
    const SDL_PixelFormat* format = canvas.surface->format;
    SurfacePtr& band = canvas.band;
    if (!band || band->w < width || band->format->format != format->format) {
        band.reset(SDL_CreateRGBSurfaceWithFormat(0,
                                                  std::max(width, canvas.surface->w / canvas.scale),
                                                  kBandRows, format->BitsPerPixel, format->format));
    }
    return band.get();
}

// One piece of a blit at a scale above 1, band by band: each band converted where needed, left
// alone where the window shows it already, else written as blocks; the rows written are marked.
// The pictures drawn are opaque (the bitmaps and the text have neither a colour key nor blending),
// so a band converts them without the window's pixels under them.
void BlitBlocks(Canvas& canvas, SDL_Surface* source, const CRect& from, const CRect& piece) {
    SDL_Surface& window = *canvas.surface;
    const int k = canvas.scale;
    const bool asIs = CopiesAsIs(*source, window);
    SDL_Surface* band = asIs ? nullptr : Band(canvas, piece.Width());
    if (!asIs && !band)
        return;
    CRect written;
    for (int top = piece.top; top < piece.bottom; top += kBandRows) {
        const int rows = std::min(kBandRows, piece.bottom - top);
        const CRect sourceRows = RectAt(from.left, from.top + top - piece.top, from.Width(), rows);
        const SDL_Surface* pixels = source;
        CRect pixelsRect = sourceRows;
        if (band) {
            SDL_Rect in = ToSdl(sourceRows);
            SDL_Rect out{0, 0, from.Width(), rows};
            if (SDL_BlitSurface(source, &in, band, &out) != 0)
                break;
            pixels = band;
            pixelsRect = RectAt(0, 0, from.Width(), rows);
        }
        const CRect onScreen = RectAt(piece.left, top, piece.Width(), rows);
        const CPoint at{onScreen.left, onScreen.top};
        if (MayLeaveOut(canvas, onScreen) && ShowsAsBlocks(*pixels, pixelsRect, at, k, window))
            continue;
        CopyAsBlocks(*pixels, pixelsRect, at, k, window);
        written = Union(written, onScreen);
    }
    AddToShow(canvas.drawn, written, kMaxPresentRects);
}

}  // namespace

void FillRect(const DrawTarget& target, const CRect& rect, COLORREF color) {
    Canvas& canvas = target.canvas;
    const Uint32 pixel =
        SDL_MapRGB(canvas.surface->format, GetRValue(color), GetGValue(color), GetBValue(color));
    for (const CRect& piece : VisiblePieces(target, rect)) {
        // At a scale above 1 a piece the window shows in this value already may be left out.
        if (canvas.scale > 1 && MayLeaveOut(canvas, piece) &&
            ShowsFilled(piece, pixel, canvas.scale, *canvas.surface)) {
            continue;
        }
        const SDL_Rect area = ToSdl(BlockRect(piece, canvas.scale, *canvas.surface));
        SDL_FillRect(canvas.surface, &area, pixel);
        AddToShow(canvas.drawn, piece, kMaxPresentRects);
    }
}

void BlitSurface(const DrawTarget& target, SDL_Surface* source, const CRect& sourceRect,
                 CPoint destination) {
    const CRect within = Intersect(sourceRect, {0, 0, source->w, source->h});
    const int dx = destination.x - sourceRect.left;
    const int dy = destination.y - sourceRect.top;
    for (const CRect& piece : VisiblePieces(target, Offset(within, dx, dy))) {
        const CRect from = Offset(piece, -dx, -dy);
        if (target.canvas.scale == 1) {
            SDL_Rect in = ToSdl(from);
            SDL_Rect out = ToSdl(piece);
            SDL_BlitSurface(source, &in, target.canvas.surface, &out);
            AddToShow(target.canvas.drawn, piece, kMaxPresentRects);
        } else {
            BlitBlocks(target.canvas, source, from, piece);
        }
    }
}

void DrawText(const DrawTarget& target, const RasterFont& font, std::string_view text,
              CPoint anchor, UINT align, COLORREF foreground, COLORREF background) {
    TextLine line = font.Lay(text);
    const CRect box = AnchoredBox(line.width, font.Height(), anchor, align);
    if (VisiblePieces(target, box).empty())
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
