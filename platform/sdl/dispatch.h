// Message handling inside the layer: dispatch through a window's message table or default
// processing, destruction, focus, paint requests and posted messages.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "platform/window.h"

namespace tolvane::platform {

class Session;

// Reaches the parts of CWnd that only the layer may touch.
struct WindowAccess {
    static std::uint32_t Handle(const CWnd& wnd) { return wnd.handle_; }
    static void SetHandle(CWnd& wnd, std::uint32_t handle) { wnd.handle_ = handle; }
    static MessageTable Table(const CWnd& wnd) { return wnd.GetMessageMap(); }
    static void PostNcDestroy(CWnd& wnd) { wnd.PostNcDestroy(); }
};

// Handles one message now. The window may be gone when this returns.
void Dispatch(Session& session, CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
void DefaultProcessing(Session& session, CWnd& wnd, UINT message);
// Dispatches to the window with this handle if it still exists.
void DispatchTo(Session& session, std::uint32_t window, UINT message, WPARAM wParam, LPARAM lParam);

// WM_DESTROY, then for the top-level window its children (topmost first), WM_NCDESTROY, then
// PostNcDestroy (which may delete the object).
bool DestroyWindowTree(Session& session, std::uint32_t window);

// Moves the focus, with WM_KILLFOCUS to the old window and WM_SETFOCUS to the new one. When
// alwaysNotify is set the new window hears WM_SETFOCUS even if it had the focus already.
CWnd* MoveFocus(Session& session, std::uint32_t window, bool alwaysNotify);

// Paints one window now if it needs it (its border first); true when it was painted.
bool DeliverPaint(Session& session, std::uint32_t window);
// Paints every window that needs it, parents first; true when any was painted.
bool DeliverPaints(Session& session);
// Handles the oldest posted message; false when there was none.
bool DeliverPostedMessage(Session& session);

}  // namespace tolvane::platform
