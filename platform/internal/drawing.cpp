// Clipped drawing on the window surface. Every primitive splits its rectangle into the pieces
// inside the clip and outside the excluded rectangle, draws each and marks it for presenting.
#include "platform/internal/drawing.h"

#include <string>
#include <vector>

#include "platform/internal/rect_math.h"
#include "platform/internal/sdl_ptr.h"
#include "platform/internal/video.h"

namespace tolvane::platform {
namespace {

// Text drawing runs from TextBox, which places the string, through a temporary surface rendered in
// DrawText, to BlitSurface. BlitSurface and FillRect both ask VisiblePieces where they may write
// and report each written piece to the video object, so a hidden rectangle costs neither pixels
// nor a mark.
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

SDL_Color ToSdlColor(COLORREF c) {
    return {GetRValue(c), GetGValue(c), GetBValue(c), 0xFF};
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
    // The source is cut to its surface, but the shift comes from the uncut sourceRect, so pixels
    // keep their place. With sourceRect.left = -5 and destination.x = 100, dx is 105 and source
    // column 0 lands at 105, not at 100.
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

CRect TextBox(TTF_Font* font, std::string_view text, CPoint anchor, UINT align) {
    int width = 0;
    const std::string copy(text);
    if (copy.empty() || TTF_SizeUTF8(font, copy.c_str(), &width, nullptr) != 0 || width <= 0) {
        return {};
    }
    const int height = TTF_FontHeight(font);
    int left = anchor.x;
    // With the Windows values, TA_CENTER (6) contains the bit of TA_RIGHT (2), and TA_BASELINE
    // (24) that of TA_BOTTOM (8). Each test therefore compares the whole mask, and the wider value
    // has to be tried first.
    if ((align & TA_CENTER) == TA_CENTER) {
        left -= width / 2;
    } else if ((align & TA_RIGHT) == TA_RIGHT) {
        left -= width;
    }
    int top = anchor.y;
    if ((align & TA_BASELINE) == TA_BASELINE) {
        top -= TTF_FontAscent(font);
    } else if ((align & TA_BOTTOM) == TA_BOTTOM) {
        top -= height;
    }
    return RectAt(left, top, width, height);
}

void DrawText(const DrawTarget& target, TTF_Font* font, std::string_view text, CPoint anchor,
              UINT align, COLORREF foreground, COLORREF background) {
    const CRect box = TextBox(font, text, anchor, align);
    // Leaves before the costly rendering when the text is empty, cannot be measured or is entirely
    // hidden.
    if (IsEmpty(box) || VisiblePieces(target, box).empty())
        return;
    const std::string copy(text);
    const SurfacePtr rendered(
        TTF_RenderUTF8_Shaded(font, copy.c_str(), ToSdlColor(foreground), ToSdlColor(background)));
    if (!rendered)
        return;
    BlitSurface(target, rendered.get(), {0, 0, rendered->w, rendered->h}, {box.left, box.top});
}

}  // namespace tolvane::platform
