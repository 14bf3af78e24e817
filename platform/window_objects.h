// The face's side of the live windows, for the face's own files: the object behind each of the
// engine's window handles, the contexts GetDC handed out, and the callbacks through which the
// engine reaches the objects.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/app.h"
#include "platform/dc.h"
#include "platform/engine.h"
#include "platform/window.h"

namespace tolvane::platform {

// Reaches the parts of CWnd that only the face's files may touch.
struct WindowAccess {
    static std::uint32_t Handle(const CWnd& wnd) { return wnd.handle_; }
    static void SetHandle(CWnd& wnd, std::uint32_t handle) { wnd.handle_ = handle; }
    static MessageTable Table(const CWnd& wnd) { return wnd.GetMessageMap(); }
    static void PostNcDestroy(CWnd& wnd) { wnd.PostNcDestroy(); }
};

// Held by the application object, beside its session.
struct WindowObjects {
    std::map<std::uint32_t, CWnd*> byHandle;
    std::vector<std::unique_ptr<CDC>> windowDcs;  // handed out by GetDC until ReleaseDC
};

// The registered application object; a platform call without one is a fault of the caller, which
// ends the process with one line on standard error.
CWinApp& RegisteredApp();
inline Engine& ActiveEngine() {
    return RegisteredApp().PlatformEngine();
}
inline WindowObjects& ActiveWindowObjects() {
    return RegisteredApp().PlatformWindows();
}
// The object of the live window with this handle, or null.
CWnd* WindowObject(std::uint32_t window);
// What the face installs in each session: delivery through the object's message table, and the
// end of an object's window (its handle cleared, PostNcDestroy called).
EngineCallbacks ObjectCallbacks();

}  // namespace tolvane::platform
