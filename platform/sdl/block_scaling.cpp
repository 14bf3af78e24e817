// The whole-number enlargement: each source row is widened once into the target and that row is
// copied for the block's other rows, so a frame costs one pass over the target's pixels.
#include "platform/sdl/block_scaling.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sdl/rect_math.h"

namespace tolvane::platform {
namespace {

std::uint8_t* RowAt(const SDL_Surface& surface, int y) {
    return static_cast<std::uint8_t*>(surface.pixels) +
           static_cast<std::ptrdiff_t>(y) * surface.pitch;
}

// A row's pixels as their integer type. SDL keeps each row of a surface aligned for its pixels:
// the pixels come from an aligned allocation and the pitch is a multiple of 4 bytes.
template <typename Pixel>
Pixel* PixelsOf(std::uint8_t* row) {
    return static_cast<Pixel*>(static_cast<void*>(row));
}
template <typename Pixel>
const Pixel* PixelsOf(const std::uint8_t* row) {
    return static_cast<const Pixel*>(static_cast<const void*>(row));
}

// One target row: the source pixels [from, to) k times each from targetFrom on, then the source
// pixel `tail` until targetTo.
struct RowSpan {
    int from, to, tail, targetFrom, targetTo;
};

// The blocks of one row; K known at compile time for the common scales lets the compiler unroll
// and vectorise the copies (0: k given at run time).
template <typename Pixel, int K>
Pixel* WidenBlocks(const Pixel* source, int from, int to, int k, Pixel* target) {
    for (int x = from; x < to; ++x)
        target = std::fill_n(target, K ? K : k, source[x]);
    return target;
}

template <typename Pixel>
void WidenRow(const std::uint8_t* sourceRow, const RowSpan& span, int k, std::uint8_t* targetRow) {
    const auto* source = PixelsOf<Pixel>(sourceRow);
    auto* target = PixelsOf<Pixel>(targetRow) + span.targetFrom;
    switch (k) {
        case 2:
            target = WidenBlocks<Pixel, 2>(source, span.from, span.to, k, target);
            break;
        case 3:
            target = WidenBlocks<Pixel, 3>(source, span.from, span.to, k, target);
            break;
        default:
            target = WidenBlocks<Pixel, 0>(source, span.from, span.to, k, target);
            break;
    }
    std::fill(target, PixelsOf<Pixel>(targetRow) + span.targetTo, source[span.tail]);
}

// Three bytes a pixel have no integer type: copied byte by byte.
void WidenRowOf3(const std::uint8_t* sourceRow, const RowSpan& span, int k,
                 std::uint8_t* targetRow) {
    std::uint8_t* target = targetRow + span.targetFrom * 3;
    for (int x = span.from; x < span.to; ++x) {
        for (int copy = 0; copy < k; ++copy, target += 3)
            std::memcpy(target, sourceRow + x * 3, 3);
    }
    for (; target < targetRow + span.targetTo * 3; target += 3)
        std::memcpy(target, sourceRow + span.tail * 3, 3);
}

void WidenRow(int bytes, const std::uint8_t* sourceRow, const RowSpan& span, int k,
              std::uint8_t* targetRow) {
    switch (bytes) {
        case 4:
            return WidenRow<std::uint32_t>(sourceRow, span, k, targetRow);
        case 2:
            return WidenRow<std::uint16_t>(sourceRow, span, k, targetRow);
        case 1:
            return WidenRow<std::uint8_t>(sourceRow, span, k, targetRow);
        default:
            return WidenRowOf3(sourceRow, span, k, targetRow);
    }
}

// Whether the target row holds each source pixel of [from.left, from.right) at its block's start.
template <typename Pixel>
bool RowShown(const std::uint8_t* sourceRow, const std::uint8_t* targetRow, const CRect& from,
              int k) {
    const auto* source = PixelsOf<Pixel>(sourceRow);
    const auto* target = PixelsOf<Pixel>(targetRow);
    for (int x = from.left; x < from.right; ++x) {
        if (source[x] != target[x * k])
            return false;
    }
    return true;
}

bool RowOf3Shown(const std::uint8_t* sourceRow, const std::uint8_t* targetRow, const CRect& from,
                 int k) {
    for (int x = from.left; x < from.right; ++x) {
        if (std::memcmp(sourceRow + x * 3, targetRow + x * k * 3, 3) != 0)
            return false;
    }
    return true;
}

}  // namespace

CRect BlockRect(const CRect& sourceRect, int k, const SDL_Surface& source,
                const SDL_Surface& target) {
    const CRect r = Intersect(sourceRect, {0, 0, source.w, source.h});
    if (IsEmpty(r))
        return {};
    const CRect scaled{r.left * k, r.top * k, r.right == source.w ? target.w : r.right * k,
                       r.bottom == source.h ? target.h : r.bottom * k};
    return Intersect(scaled, {0, 0, target.w, target.h});
}

void CopyAsBlocks(const SDL_Surface& source, const CRect& sourceRect, int k, SDL_Surface& target) {
    const CRect to = BlockRect(sourceRect, k, source, target);
    if (IsEmpty(to))
        return;
    const CRect from = Intersect(sourceRect, {0, 0, source.w, source.h});
    const int bytes = target.format->BytesPerPixel;
    // Whole blocks as far as the target row reaches; the rest of it (the target's columns beyond k
    // times the source's width) repeats the next pixel, the last one of the row.
    const int wholeBlocksEnd = std::clamp(to.right / k, from.left, from.right);
    const RowSpan span{from.left, wholeBlocksEnd, std::min(wholeBlocksEnd, from.right - 1), to.left,
                       to.right};
    const std::size_t rowBytes =
        static_cast<std::size_t>(to.Width()) * static_cast<std::size_t>(bytes);
    for (int y = to.top; y < to.bottom;) {
        const int sourceY = std::min(y / k, source.h - 1);
        const int blockEnd =
            sourceY == source.h - 1 ? to.bottom : std::min(to.bottom, (sourceY + 1) * k);
        std::uint8_t* first = RowAt(target, y) + to.left * bytes;
        WidenRow(bytes, RowAt(source, sourceY), span, k, RowAt(target, y));
        for (int copy = y + 1; copy < blockEnd; ++copy)
            std::memcpy(RowAt(target, copy) + to.left * bytes, first, rowBytes);
        y = blockEnd;
    }
}

bool ShowsAsBlocks(const SDL_Surface& source, const CRect& sourceRect, int k,
                   const SDL_Surface& target) {
    // The source pixels whose blocks begin inside the target.
    const CRect from = Intersect(Intersect(sourceRect, {0, 0, source.w, source.h}),
                                 {0, 0, (target.w + k - 1) / k, (target.h + k - 1) / k});
    const int bytes = target.format->BytesPerPixel;
    for (int y = from.top; y < from.bottom; ++y) {
        const std::uint8_t* sourceRow = RowAt(source, y);
        const std::uint8_t* targetRow = RowAt(target, y * k);
        const bool same = bytes == 4   ? RowShown<std::uint32_t>(sourceRow, targetRow, from, k)
                          : bytes == 2 ? RowShown<std::uint16_t>(sourceRow, targetRow, from, k)
                          : bytes == 1 ? RowShown<std::uint8_t>(sourceRow, targetRow, from, k)
                                       : RowOf3Shown(sourceRow, targetRow, from, k);
        if (!same)
            return false;
    }
    return true;
}

}  // namespace tolvane::platform
