// The live windows: their rectangles, styles, visibility and paint requests, the parent-child
// tree with its z-order, and the geometry built on it (client areas, clipping, hit tests). All
// rectangles here are in surface coordinates (the SDL window's pixels) unless named otherwise.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

class CWnd;

namespace tolvane::platform {

struct WindowClass;

struct WindowRecord {
    CWnd* object = nullptr;
    std::uint32_t parent = 0;
    std::vector<std::uint32_t> children;  // bottom to top
    CRect rect;                           // in the parent's client coordinates
    DWORD style = 0;
    UINT childId = 0;
    const WindowClass* windowClass = nullptr;
    bool visible = false;
    bool destroying = false;
    bool needsPaint = false;
    bool paintBegun = false;  // the current WM_PAINT has begun painting (or validated)
    CRect invalid;            // in client coordinates; may be empty while needsPaint is set
};

struct WindowHit {
    std::uint32_t window = 0;
    CPoint client;          // the point in that window's client coordinates
    bool inClient = false;  // false on its border
};

class WindowTree {
  public:
    std::uint32_t Add(CWnd* object, std::uint32_t parent, const CRect& rect, DWORD style,
                      UINT childId, const WindowClass* windowClass);
    // Unlinks a window from its parent and forgets it; its children must be gone already.
    void Remove(std::uint32_t handle);

    WindowRecord* Find(std::uint32_t handle);
    const WindowRecord* Find(std::uint32_t handle) const;
    CWnd* Object(std::uint32_t handle) const;
    std::uint32_t TopLevel() const { return topLevel_; }
    std::vector<std::uint32_t> Handles() const;

    // The window rectangle, the client area, and the client area clipped by every ancestor's.
    CRect WindowRect(std::uint32_t handle) const;
    CRect ClientRect(std::uint32_t handle) const;
    CRect VisibleClientRect(std::uint32_t handle) const;
    // The window rectangle clipped by every ancestor's client area.
    CRect VisibleWindowRect(std::uint32_t handle) const;
    bool IsVisible(std::uint32_t handle) const;

    // The topmost visible window under a surface point.
    WindowHit HitTest(CPoint point) const;

    // Requests a paint of the part of the window inside area (surface coordinates) and of every
    // visible descendant that overlaps it (the windows do not clip their children).
    void Invalidate(std::uint32_t handle, const CRect& area);
    void InvalidateAll();
    void Validate(std::uint32_t handle);
    // Visible windows in paint order: each parent before its children, children bottom to top.
    std::vector<std::uint32_t> PaintOrder() const;

    std::uint32_t focus = 0;

  private:
    void CollectPaintOrder(std::uint32_t handle, std::vector<std::uint32_t>& order) const;
    void HitChildren(std::uint32_t handle, CPoint point, WindowHit& hit) const;

    std::unordered_map<std::uint32_t, WindowRecord> windows_;
    std::uint32_t topLevel_ = 0;
    std::uint32_t nextHandle_ = 1;
};

}  // namespace tolvane::platform
