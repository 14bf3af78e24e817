// Windows as rectangles inside the one SDL window: creation, showing, focus, timers, messages and
// destruction. Drawing contexts are in dc.h, the application and its loop in app.h.
#pragma once

#include <cstdint>

#include "platform/message_table.h"
#include "platform/types.h"

class CDC;

namespace tolvane::platform {
struct WindowAccess;
}

class CWnd {
  public:
    CWnd() = default;
    // Destroys the window if it still exists (only CWnd's own default processing runs then).
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // A window without a parent becomes the one SDL window (borderless, at x, y with size w × h);
    // a window with a parent is a rectangle in the parent's client coordinates, and that parent
    // must be the top-level window (a child cannot have children). Nothing reads id. FALSE on
    // failure, with the reason in AfxGetLastError().
    BOOL CreateEx(DWORD exStyle, const char* className, const char* caption, DWORD style, int x,
                  int y, int w, int h, CWnd* parent, UINT id);
    BOOL Create(const char* className, const char* caption, DWORD style, const CRect& rect,
                CWnd* parent, UINT id);
    // Sends WM_DESTROY to this window, destroys its children, then sends WM_NCDESTROY and calls
    // PostNcDestroy. The object may be gone when this returns (PostNcDestroy may delete it).
    BOOL DestroyWindow();
    // The object has a live window.
    bool HasWindow() const { return handle_ != 0; }

    // SW_SHOW / SW_SHOWNORMAL show the window, SW_HIDE hides it; TRUE when it was visible before.
    BOOL ShowWindow(int command);
    // Moves a child window to rect (its parent's client coordinates); with repaint, what it left
    // and where it went are painted again. The top-level window follows the desktop itself.
    // FALSE for a window that is not a child.
    BOOL MoveWindow(const CRect& rect, BOOL repaint = TRUE);
    // Paints the window at once if part of it needs painting.
    void UpdateWindow();
    // Gives this window the keyboard focus; returns the window that had it (or null).
    CWnd* SetFocus();
    // Visible itself and every ancestor visible.
    BOOL IsWindowVisible() const;
    // The window rectangle in screen coordinates.
    void GetWindowRect(CRect* rect) const;
    // The client area in client coordinates: (0, 0) to its width and height.
    void GetClientRect(CRect* rect) const;

    // Modal box over the main window with one OK button; returns IDOK when closed, 0 when there
    // is no screen to show it on.
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

    // Starts (or restarts) timer id; its ticks arrive as WM_TIMER with wParam id, at most one
    // waiting at a time. callback must be null. Returns id, or 0 on failure. Ends with the window.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* callback);

    // A drawing context of the client area; give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // The default processing of the message being handled: WM_CLOSE destroys the window,
    // WM_PAINT validates it, everything else does nothing.
    LRESULT Default();

  protected:
    // The window class's static message table; CWnd's own is empty.
    virtual MessageTable GetMessageMap() const;
    // Called after the window's last message (WM_NCDESTROY); does nothing here.
    virtual void PostNcDestroy();

  private:
    friend struct tolvane::platform::WindowAccess;
    std::uint32_t handle_ = 0;
};

// Queues a message for the window; it is handled after the current message. FALSE when the
// window does not exist.
BOOL PostMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);

// SM_CXSCREEN / SM_CYSCREEN: the desktop's size in pixels; 0 when there is no display.
int GetSystemMetrics(int index);

// Registers a window class (its cursor and icon) and returns its name. The main window's icon
// becomes the SDL window's icon; the cursor shows while the pointer is over a window of the class.
const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon);
