// The window tree and its geometry: a child's rectangle lies in its parent's client coordinates,
// WS_BORDER puts a one-pixel frame inside the rectangle, and each window is clipped by the client
// areas of its ancestors.
#include "platform/internal/window_tree.h"

#include <algorithm>

#include "platform/internal/rect_math.h"

namespace tolvane::platform {

// Keeps the live windows as records in a hash map keyed by handle and answers geometry, hit-test
// and paint questions from them. Parent and child links are handles rather than pointers, with 0
// meaning no parent, so upward walks end at the top-level window. Surface rectangles are not
// stored but computed on request by recursing through the ancestors, so a changed record shows up
// in its descendants at once. Invalidate and Validate set and clear the paint state in the
// records, and PaintOrder lists the windows to draw. A parent has to be added before its children.
std::uint32_t WindowTree::Add(CWnd* object, std::uint32_t parent, const CRect& rect, DWORD style,
                              UINT childId, const WindowClass* windowClass) {
    const std::uint32_t handle = nextHandle_++;
    WindowRecord& record = windows_[handle];
    record.object = object;
    record.parent = parent;
    record.rect = rect;
    record.style = style;
    record.childId = childId;
    record.windowClass = windowClass;
    record.visible = (style & WS_VISIBLE) != 0;
    if (parent != 0) {
        // Appending puts the new window above its existing siblings; at() throws if the parent
        // handle is unknown.
        windows_.at(parent).children.push_back(handle);
    } else {
        topLevel_ = handle;
    }
    if (IsVisible(handle))
        Invalidate(handle, WindowRect(handle));
    return handle;
}

void WindowTree::Remove(std::uint32_t handle) {
    const auto it = windows_.find(handle);
    if (it == windows_.end())
        return;
    // A top-level window has parent 0, which is never a key because handles start at 1, so this
    // lookup fails and nothing is unlinked.
    if (const auto parent = windows_.find(it->second.parent); parent != windows_.end()) {
        std::erase(parent->second.children, handle);
    }
    if (topLevel_ == handle)
        topLevel_ = 0;
    if (focus == handle)
        focus = 0;
    windows_.erase(it);
}

WindowRecord* WindowTree::Find(std::uint32_t handle) {
    const auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : &it->second;
}

const WindowRecord* WindowTree::Find(std::uint32_t handle) const {
    const auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : &it->second;
}

CWnd* WindowTree::Object(std::uint32_t handle) const {
    const WindowRecord* record = Find(handle);
    return record ? record->object : nullptr;
}

// Returns a copy of the keys, in no particular order, so a caller such as Session::Shutdown can
// remove windows while looping over it.
std::vector<std::uint32_t> WindowTree::Handles() const {
    std::vector<std::uint32_t> handles;
    for (const auto& entry : windows_)
        handles.push_back(entry.first);
    return handles;
}

CRect WindowTree::WindowRect(std::uint32_t handle) const {
    const WindowRecord* record = Find(handle);
    if (!record)
        return {};
    if (record->parent == 0)
        return record->rect;
    const CRect parentClient = ClientRect(record->parent);
    // With the parent's client area starting at (11, 21), a child at left 10, top 20 lands at (21,
    // 41) on the surface.
    return Offset(record->rect, parentClient.left, parentClient.top);
}

CRect WindowTree::ClientRect(std::uint32_t handle) const {
    const WindowRecord* record = Find(handle);
    if (!record)
        return {};
    const CRect outer = WindowRect(handle);
    if ((record->style & WS_BORDER) == 0)
        return outer;
    // The max keeps a tiny bordered window from getting an inverted client area: left 5, right 6
    // gives 6 to 6, which is empty.
    return {outer.left + 1, outer.top + 1, std::max(outer.left + 1, outer.right - 1),
            std::max(outer.top + 1, outer.bottom - 1)};
}

CRect WindowTree::VisibleClientRect(std::uint32_t handle) const {
    const WindowRecord* record = Find(handle);
    if (!record)
        return {};
    const CRect own = ClientRect(handle);
    return record->parent == 0 ? own : Intersect(own, VisibleClientRect(record->parent));
}

CRect WindowTree::VisibleWindowRect(std::uint32_t handle) const {
    const WindowRecord* record = Find(handle);
    if (!record)
        return {};
    const CRect own = WindowRect(handle);
    // Clips by the parent's client area but not the window's own, so its border stays included.
    return record->parent == 0 ? own : Intersect(own, VisibleClientRect(record->parent));
}

bool WindowTree::IsVisible(std::uint32_t handle) const {
    for (const WindowRecord* record = Find(handle); record; record = Find(record->parent)) {
        if (!record->visible)
            return false;
    }
    // An unknown handle never enters the loop, so this is what makes it invisible.
    return Find(handle) != nullptr;
}

WindowHit WindowTree::HitTest(CPoint point) const {
    WindowHit hit;
    if (topLevel_ == 0 || !IsVisible(topLevel_) || !Contains(WindowRect(topLevel_), point)) {
        return hit;
    }
    hit.window = topLevel_;
    HitChildren(topLevel_, point, hit);
    // Worked out only after the descent has settled on a window. On a border the client point can
    // be negative: client left 11 and point 10 give -1.
    const CRect client = ClientRect(hit.window);
    hit.inClient = Contains(client, point);
    hit.client = {point.x - client.left, point.y - client.top};
    return hit;
}

void WindowTree::HitChildren(std::uint32_t handle, CPoint point, WindowHit& hit) const {
    const WindowRecord& record = windows_.at(handle);
    // A point on this window's border stays with it, even where a child's rectangle extends under
    // it.
    if (!Contains(ClientRect(handle), point))
        return;
    // Children are stored bottom to top, so the reverse walk meets the topmost first, and the
    // return keeps lower siblings from being tried.
    for (auto child = record.children.rbegin(); child != record.children.rend(); ++child) {
        if (Find(*child)->visible && Contains(WindowRect(*child), point)) {
            hit.window = *child;
            HitChildren(*child, point, hit);
            return;
        }
    }
}

void WindowTree::Invalidate(std::uint32_t handle, const CRect& area) {
    WindowRecord* record = Find(handle);
    if (!record || !IsVisible(handle))
        return;
    // Stopping here also skips the children, which can't show outside this window's client area.
    if (IsEmpty(Intersect(VisibleWindowRect(handle), area)))
        return;
    const CRect client = ClientRect(handle);
    const CRect part = Intersect(Intersect(area, VisibleClientRect(handle)), client);
    // Set even when only the border overlaps and part is empty, so the border still gets
    // repainted.
    record->needsPaint = true;
    record->invalid = Union(record->invalid, Offset(part, -client.left, -client.top));
    // The area is passed on unchanged because it is in surface coordinates; each child clips it
    // for itself, and hidden ones return early.
    for (const std::uint32_t child : record->children)
        Invalidate(child, area);
}

void WindowTree::InvalidateAll() {
    if (topLevel_ != 0)
        Invalidate(topLevel_, WindowRect(topLevel_));
}

void WindowTree::Validate(std::uint32_t handle) {
    if (WindowRecord* record = Find(handle)) {
        record->needsPaint = false;
        record->invalid = {};
    }
}

std::vector<std::uint32_t> WindowTree::PaintOrder() const {
    std::vector<std::uint32_t> order;
    if (topLevel_ != 0)
        CollectPaintOrder(topLevel_, order);
    return order;
}

void WindowTree::CollectPaintOrder(std::uint32_t handle, std::vector<std::uint32_t>& order) const {
    const WindowRecord& record = windows_.at(handle);
    // Leaving here drops the whole subtree, since descendants of a hidden window are not shown
    // whatever their own flag says.
    if (!record.visible)
        return;
    order.push_back(handle);
    for (const std::uint32_t child : record.children)
        CollectPaintOrder(child, order);
}

}  // namespace tolvane::platform
