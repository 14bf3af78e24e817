// The whole-number enlargement: each source row is widened once into the window and that row is
// copied for the block's other rows, so a piece costs one pass over the window's pixels it covers.
#include "platform/sdl/block_scaling.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/sdl/rect_math.h"

namespace tolvane::platform {
namespace {

std::uint8_t* RowAt(const SDL_Surface& surface, int y) {
    return static_cast<std::uint8_t*>(surface.pixels) +
           static_cast<std::ptrdiff_t>(y) * surface.pitch;
}

// A row's pixels as their type (a const one for a const row). SDL keeps each row of a surface
// aligned for its pixels: the pixels come from an aligned allocation and the pitch is a multiple
// of 4 bytes. The cast goes through void, which says so to 32-bit ARM's alignment warning.
template <typename Pixel, typename Byte>
Pixel* PixelsOf(Byte* row) {
    using Untyped = std::conditional_t<std::is_const_v<Byte>, const void, void>;
    return static_cast<Pixel*>(static_cast<Untyped*>(row));
}

// Where a copy lands: the logical rectangle written and the source pixel of its top-left corner.
struct Placement {
    CRect logical;
    CPoint source;
};

Placement Place(const SDL_Surface& source, const CRect& sourceRect, CPoint at, int k,
                const SDL_Surface& window) {
    const int dx = at.x - sourceRect.left, dy = at.y - sourceRect.top;
    const CRect within = Intersect(sourceRect, {0, 0, source.w, source.h});
    const CRect logical = Intersect(Offset(within, dx, dy), LogicalScreen(k, window));
    return {logical, {logical.left - dx, logical.top - dy}};
}

// Three bytes a pixel have no integer type: a pixel of them, compared and written whole. SDL
// writes a 3-byte pixel as its value's low bytes, lowest first (on the little-endian machines the
// program runs on).
struct Pixel3 {
    std::uint8_t bytes[3];

    Pixel3() = default;
    explicit Pixel3(Uint32 value) { std::memcpy(bytes, &value, sizeof bytes); }
    bool operator==(const Pixel3&) const = default;
};
static_assert(sizeof(Pixel3) == 3);

// Calls body once with a pixel of the type of a window pixel of that many bytes.
template <typename Body>
auto ForPixelSize(int bytes, const Body& body) {
    switch (bytes) {
        case 4:
            return body(std::uint32_t{});
        case 2:
            return body(std::uint16_t{});
        case 1:
            return body(std::uint8_t{});
        default:
            return body(Pixel3{});
    }
}

// count source pixels k times each, then the last of them until targetCount pixels are written.
template <typename Pixel>
void WidenRow(const std::uint8_t* sourceRow, int count, int k, std::uint8_t* targetRow,
              int targetCount) {
    const auto* source = PixelsOf<const Pixel>(sourceRow);
    auto* target = PixelsOf<Pixel>(targetRow);
    Pixel* end = target + targetCount;
    for (int x = 0; x < count; ++x)
        target = std::fill_n(target, k, source[x]);
    std::fill(target, end, source[count - 1]);
}

// Whether each of count pixels equals the pixel at the start of its block in the window's row.
template <typename Pixel>
bool RowShown(const std::uint8_t* sourceRow, const std::uint8_t* windowRow, int count, int k) {
    const auto* source = PixelsOf<const Pixel>(sourceRow);
    const auto* window = PixelsOf<const Pixel>(windowRow);
    for (int x = 0; x < count; ++x) {
        if (source[x] != window[x * k])
            return false;
    }
    return true;
}

// Whether the pixel at the start of each of count blocks of a row holds the value (blocks are only
// ever written whole).
template <typename Pixel>
bool RowFilled(const std::uint8_t* windowRow, int count, int k, Uint32 pixel) {
    const auto* window = PixelsOf<const Pixel>(windowRow);
    for (int x = 0; x < count; ++x) {
        if (window[x * k] != static_cast<Pixel>(pixel))
            return false;
    }
    return true;
}

}  // namespace

CRect LogicalScreen(int k, const SDL_Surface& window) {
    return {0, 0, window.w / k, window.h / k};
}

CRect BlockRect(const CRect& logicalRect, int k, const SDL_Surface& window) {
    const CRect screen = LogicalScreen(k, window);
    const CRect r = Intersect(logicalRect, screen);
    if (IsEmpty(r))
        return {};
    return {r.left * k, r.top * k, r.right == screen.right ? window.w : r.right * k,
            r.bottom == screen.bottom ? window.h : r.bottom * k};
}

void CopyAsBlocks(const SDL_Surface& source, const CRect& sourceRect, CPoint at, int k,
                  SDL_Surface& window) {
    const Placement place = Place(source, sourceRect, at, k, window);
    const CRect to = BlockRect(place.logical, k, window);
    if (IsEmpty(to))
        return;
    const int bytes = window.format->BytesPerPixel;
    const int count = place.logical.Width();
    const std::size_t rowBytes =
        static_cast<std::size_t>(to.Width()) * static_cast<std::size_t>(bytes);
    ForPixelSize(bytes, [&]<typename Pixel>(Pixel) {
        for (int y = place.logical.top; y < place.logical.bottom; ++y) {
            const int top = y * k;
            const int bottom = y == place.logical.bottom - 1 ? to.bottom : top + k;
            std::uint8_t* first = RowAt(window, top) + to.left * bytes;
            const std::uint8_t* from =
                RowAt(source, place.source.y + y - place.logical.top) + place.source.x * bytes;
            WidenRow<Pixel>(from, count, k, first, to.Width());
            for (int copy = top + 1; copy < bottom; ++copy)
                std::memcpy(RowAt(window, copy) + to.left * bytes, first, rowBytes);
        }
    });
}

bool ShowsAsBlocks(const SDL_Surface& source, const CRect& sourceRect, CPoint at, int k,
                   const SDL_Surface& window) {
    const Placement place = Place(source, sourceRect, at, k, window);
    const int bytes = window.format->BytesPerPixel;
    return ForPixelSize(bytes, [&]<typename Pixel>(Pixel) {
        for (int y = place.logical.top; y < place.logical.bottom; ++y) {
            const std::uint8_t* from =
                RowAt(source, place.source.y + y - place.logical.top) + place.source.x * bytes;
            if (!RowShown<Pixel>(from, RowAt(window, y * k) + place.logical.left * k * bytes,
                                 place.logical.Width(), k))
                return false;
        }
        return true;
    });
}

bool ShowsFilled(const CRect& logicalRect, Uint32 pixel, int k, const SDL_Surface& window) {
    const CRect r = Intersect(logicalRect, LogicalScreen(k, window));
    const int bytes = window.format->BytesPerPixel;
    return ForPixelSize(bytes, [&]<typename Pixel>(Pixel) {
        for (int y = r.top; y < r.bottom; ++y) {
            if (!RowFilled<Pixel>(RowAt(window, y * k) + r.left * k * bytes, r.Width(), k, pixel))
                return false;
        }
        return true;
    });
}

}  // namespace tolvane::platform
