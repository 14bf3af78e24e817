// Rectangle arithmetic for clipping and invalidation: intersection, union, offset, the pieces of
// a rectangle outside a hole, and lists of rectangles to show. Pure; no SDL.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/types.h"

namespace tolvane::platform {

inline bool IsEmpty(const CRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

inline CRect Intersect(const CRect& a, const CRect& b) {
    const CRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? CRect{} : r;
}

inline CRect Union(const CRect& a, const CRect& b) {
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

inline bool Contains(const CRect& outer, const CRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline bool Contains(const CRect& r, CPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

inline CRect Offset(const CRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

inline CRect RectAt(int x, int y, int w, int h) {
    return {x, y, x + w, y + h};
}

// The parts of r that lie outside hole: r itself, nothing, or up to four bands.
inline std::vector<CRect> Subtract(const CRect& r, const CRect& hole) {
    const CRect overlap = Intersect(r, hole);
    if (IsEmpty(r))
        return {};
    if (IsEmpty(overlap))
        return {r};
    std::vector<CRect> pieces;
    const auto keep = [&pieces](const CRect& piece) {
        if (!IsEmpty(piece))
            pieces.push_back(piece);
    };
    keep({r.left, r.top, r.right, overlap.top});
    keep({r.left, overlap.bottom, r.right, r.bottom});
    keep({r.left, overlap.top, overlap.left, overlap.bottom});
    keep({overlap.right, overlap.top, r.right, overlap.bottom});
    return pieces;
}

// Adds rect to a list of rectangles still to be shown unless one of them covers it, dropping those
// it covers; beyond limit rectangles the list becomes their one bounding rectangle.
inline void AddToShow(std::vector<CRect>& rects, const CRect& rect, std::size_t limit) {
    if (IsEmpty(rect) ||
        std::any_of(rects.begin(), rects.end(), [&](const CRect& r) { return Contains(r, rect); }))
        return;
    std::erase_if(rects, [&](const CRect& r) { return Contains(rect, r); });
    rects.push_back(rect);
    if (rects.size() > limit) {
        CRect bounds;
        for (const CRect& r : rects)
            bounds = Union(bounds, r);
        rects.assign(1, bounds);
    }
}

}  // namespace tolvane::platform
