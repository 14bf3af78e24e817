// The two levels of windows and their geometry: a child's rectangle lies in the top-level window's
// client coordinates, WS_BORDER puts a one-pixel frame inside the rectangle, and a child is clipped
// by the top-level window's client area.
#include "platform/sdl/window_tree.h"

#include <algorithm>

#include "platform/sdl/rect_math.h"

namespace tolvane::platform {

// Stores window records under growing handles and derives positions, clipping, hit tests and paint
// requests from them. Geometry builds up in steps: WindowRect places a child inside the top-level
// window's ClientRect, ClientRect takes off the border, and the Visible variants clip the result.
// Invalidate passes a surface area to MarkForPaint, which records it per window; PaintPending and
// PaintOrder tell what to paint, and Validate clears the request. Nearly everything depends on
// topLevel_, so Add sets it before it asks for the first paint.
std::uint32_t WindowTree::Add(std::uint32_t parent, const CRect& rect, DWORD style,
                              const WindowClass* windowClass) {
    const std::uint32_t handle = nextHandle_++;
    WindowRecord& record = windows_[handle];
    record.rect = rect;
    record.style = style;
    record.windowClass = windowClass;
    record.visible = (style & WS_VISIBLE) != 0;
    if (parent == 0)
        topLevel_ = handle;
    Invalidate(handle, WindowRect(handle));
    return handle;
}

void WindowTree::Remove(std::uint32_t handle) {
    if (topLevel_ == handle)
        topLevel_ = 0;
    if (focus == handle)
        focus = 0;
    // Pointers that Find gave for this window end here; those to other windows stay valid, as
    // erasing from a map leaves its other elements in place.
    windows_.erase(handle);
}

WindowRecord* WindowTree::Find(std::uint32_t handle) {
    const auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : &it->second;
}

const WindowRecord* WindowTree::Find(std::uint32_t handle) const {
    const auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : &it->second;
}

std::vector<std::uint32_t> WindowTree::Children() const {
    std::vector<std::uint32_t> children;
    for (const auto& [handle, record] : windows_) {
        if (handle != topLevel_)
            children.push_back(handle);
    }
    return children;
}

// For a child this calls ClientRect of the top-level window, which calls back here once and stops,
// since that window is not a child. With a bordered top-level window at (0, 0), a child whose rect
// starts at (10, 10) lands at (11, 11).
CRect WindowTree::WindowRect(std::uint32_t handle) const {
    const WindowRecord* record = Find(handle);
    if (!record)
        return {};
    if (!IsChild(handle))
        return record->rect;
    const CRect topClient = ClientRect(topLevel_);
    return Offset(record->rect, topClient.left, topClient.top);
}

CRect WindowTree::ClientRect(std::uint32_t handle) const {
    const WindowRecord* record = Find(handle);
    if (!record)
        return {};
    const CRect outer = WindowRect(handle);
    if ((record->style & WS_BORDER) == 0)
        return outer;
    // The max keeps a tiny window from turning inside out: left 5 and right 6 give 6 and 6, a
    // width of 0 instead of -1.
    return {outer.left + 1, outer.top + 1, std::max(outer.left + 1, outer.right - 1),
            std::max(outer.top + 1, outer.bottom - 1)};
}

CRect WindowTree::VisibleClientRect(std::uint32_t handle) const {
    const CRect own = ClientRect(handle);
    return IsChild(handle) ? Intersect(own, ClientRect(topLevel_)) : own;
}

CRect WindowTree::VisibleWindowRect(std::uint32_t handle) const {
    const CRect own = WindowRect(handle);
    return IsChild(handle) ? Intersect(own, ClientRect(topLevel_)) : own;
}

// For the top-level window both lookups find the same record. Without a top-level window nothing
// counts as visible.
bool WindowTree::IsVisible(std::uint32_t handle) const {
    const WindowRecord* record = Find(handle);
    const WindowRecord* top = Find(topLevel_);
    return record && record->visible && top && top->visible;
}

WindowHit WindowTree::HitTest(CPoint point) const {
    WindowHit hit;
    if (!IsVisible(topLevel_) || !Contains(WindowRect(topLevel_), point))
        return hit;
    hit.window = topLevel_;
    // Children are clipped to the client area, so a point on the top-level window's border stays
    // with that window.
    if (Contains(ClientRect(topLevel_), point)) {
        // The map's order puts the topmost child last.
        for (auto it = windows_.rbegin(); it != windows_.rend() && it->first != topLevel_; ++it) {
            // The child's own flag is enough here, since the top-level window was found visible
            // above.
            if (it->second.visible && Contains(WindowRect(it->first), point)) {
                hit.window = it->first;
                break;
            }
        }
    }
    const CRect client = ClientRect(hit.window);
    hit.inClient = Contains(client, point);
    // On a border these can be negative: a bordered window at left 10 has its client area at 11,
    // so x 10 becomes -1.
    hit.client = {point.x - client.left, point.y - client.top};
    return hit;
}

void WindowTree::Invalidate(std::uint32_t handle, const CRect& area) {
    MarkForPaint(handle, area);
    if (handle == topLevel_) {
        for (const std::uint32_t child : Children())
            MarkForPaint(child, area);
    }
}

// Hidden or unknown windows take no request. The overlap is tested against the whole window
// rectangle, so an area that touches only the border still sets needsPaint.
void WindowTree::MarkForPaint(std::uint32_t handle, const CRect& area) {
    WindowRecord* record = Find(handle);
    if (!record || !IsVisible(handle))
        return;
    if (IsEmpty(Intersect(VisibleWindowRect(handle), area)))
        return;
    const CRect client = ClientRect(handle);
    const CRect part = Intersect(area, VisibleClientRect(handle));
    record->needsPaint = true;
    // Requests add up until Validate. They are kept relative to the client area: with its left
    // edge at 11, a part starting at x 20 is stored from 9.
    record->invalid = Union(record->invalid, Offset(part, -client.left, -client.top));
}

void WindowTree::InvalidateAll() {
    Invalidate(topLevel_, WindowRect(topLevel_));
}

void WindowTree::Validate(std::uint32_t handle) {
    if (WindowRecord* record = Find(handle)) {
        record->needsPaint = false;
        record->invalid = {};
        record->paintBegun = true;
    }
}

// A window hidden after its request keeps needsPaint, so visibility is checked again here.
bool WindowTree::PaintPending() const {
    return std::any_of(windows_.begin(), windows_.end(), [this](const auto& entry) {
        return entry.second.needsPaint && IsVisible(entry.first);
    });
}

std::vector<std::uint32_t> WindowTree::PaintOrder() const {
    std::vector<std::uint32_t> order;
    if (!IsVisible(topLevel_))
        return order;
    for (const auto& [handle, record] : windows_) {
        if (record.visible)
            order.push_back(handle);
    }
    return order;
}

}  // namespace tolvane::platform
