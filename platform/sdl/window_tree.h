// The live windows: one top-level window (the SDL window's whole surface) and its children, with
// their rectangles, styles, visibility and paint requests, and the geometry built on them (client
// areas, clipping, hit tests). A child has no children of its own. All rectangles here are in
// surface coordinates (the SDL window's pixels) unless named otherwise.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/types.h"

namespace tolvane::platform {

struct WindowClass;

struct WindowRecord {
    CRect rect;  // the top-level window's in surface coordinates, a child's in its client ones
    DWORD style = 0;
    const WindowClass* windowClass = nullptr;
    bool visible = false;
    bool destroying = false;
    bool needsPaint = false;
    bool paintBegun = false;  // validated since the current WM_PAINT began
    CRect invalid;            // in client coordinates; may be empty while needsPaint is set
};

struct WindowHit {
    std::uint32_t window = 0;
    CPoint client;          // the point in that window's client coordinates
    bool inClient = false;  // false on its border
};

class WindowTree {
  public:
    // parent is 0 for the top-level window (there must be none yet) or the top-level window's
    // handle for a child; the caller checks both.
    std::uint32_t Add(std::uint32_t parent, const CRect& rect, DWORD style,
                      const WindowClass* windowClass);
    // Forgets a window; the top-level window's children must be gone already.
    void Remove(std::uint32_t handle);

    WindowRecord* Find(std::uint32_t handle);
    const WindowRecord* Find(std::uint32_t handle) const;
    std::uint32_t TopLevel() const { return topLevel_; }
    bool IsChild(std::uint32_t handle) const { return handle != topLevel_ && Find(handle); }
    // The top-level window's children, bottom to top (every window while there is none).
    std::vector<std::uint32_t> Children() const;

    // The window rectangle, the client area, and the client area clipped by the top-level
    // window's client area.
    CRect WindowRect(std::uint32_t handle) const;
    CRect ClientRect(std::uint32_t handle) const;
    CRect VisibleClientRect(std::uint32_t handle) const;
    // The window rectangle clipped by the top-level window's client area.
    CRect VisibleWindowRect(std::uint32_t handle) const;
    // Visible itself and, for a child, the top-level window visible too.
    bool IsVisible(std::uint32_t handle) const;

    // The topmost visible window under a surface point.
    WindowHit HitTest(CPoint point) const;

    // Requests a paint of the part of the window inside area (surface coordinates) and, for the
    // top-level window, of every visible child that overlaps it (it does not clip its children).
    void Invalidate(std::uint32_t handle, const CRect& area);
    void InvalidateAll();
    void Validate(std::uint32_t handle);
    // A visible window needs painting.
    bool PaintPending() const;
    // Visible windows in paint order: the top-level window, then its children bottom to top.
    std::vector<std::uint32_t> PaintOrder() const;

    std::uint32_t focus = 0;

  private:
    void MarkForPaint(std::uint32_t handle, const CRect& area);

    // Handles only grow and a child is made after its top-level window, so the map's order is
    // creation order: the top-level window first, then its children bottom to top.
    std::map<std::uint32_t, WindowRecord> windows_;
    std::uint32_t topLevel_ = 0;
    std::uint32_t nextHandle_ = 1;
};

}  // namespace tolvane::platform
