// CWnd and the free window functions on the engine's windows, and the callbacks through which the
// engine hands messages to the objects.
#include "platform/window.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/window_objects.h"

using tolvane::platform::ActiveEngine;
using tolvane::platform::Engine;
using tolvane::platform::WindowAccess;
using tolvane::platform::WindowObject;

namespace {

// Ties CWnd objects to the engine's windows through a numeric handle. CreateEx stores the handle
// in the object and in the byHandle map, most other methods pass it to the engine, and the
// engine's two callbacks use the map to get back to the object. A message goes to the matching
// entry of the object's table, and false reports that no object or entry took it. The map does not
// own the objects, so AfterDestroy has to remove the link when a window ends.
bool DeliverToObject(std::uint32_t window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = WindowObject(window);
    if (!wnd)
        return false;
    const MessageTable table = WindowAccess::Table(*wnd);
    // The first entry for a message wins; a later duplicate is never reached.
    const auto entry = std::find_if(table.begin(), table.end(), [message](const MessageEntry& e) {
        return e.message == message;
    });
    if (entry == table.end())
        return false;
    // The handler may end up deleting the object, so wnd is not touched after this call.
    entry->dispatch(*wnd, wParam, lParam);
    return true;
}

void AfterDestroy(std::uint32_t window) {
    // Taking the entry out first means that a lookup made during the steps below no longer finds
    // the dying window.
    auto node = tolvane::platform::ActiveWindowObjects().byHandle.extract(window);
    if (!node)
        return;
    CWnd& wnd = *node.mapped();
    // With the handle at 0, a delete inside PostNcDestroy does not make the destructor destroy the
    // window again.
    WindowAccess::SetHandle(wnd, 0);
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == &wnd)
        app->m_pMainWnd = nullptr;
    // Must stay last: an override may delete the object, leaving wnd dangling.
    WindowAccess::PostNcDestroy(wnd);
}

}  // namespace

namespace tolvane::platform {

CWnd* WindowObject(std::uint32_t window) {
    const auto& byHandle = ActiveWindowObjects().byHandle;
    const auto found = byHandle.find(window);
    return found == byHandle.end() ? nullptr : found->second;
}

EngineCallbacks ObjectCallbacks() {
    return {DeliverToObject, AfterDestroy};
}

CWnd* WindowFromMessageParam(WPARAM wParam) {
    return WindowObject(static_cast<std::uint32_t>(wParam));
}

}  // namespace tolvane::platform

CWnd::~CWnd() {
    // The derived part is already gone here, so virtual calls reach CWnd's empty table and empty
    // PostNcDestroy, and an override that deletes the object cannot run a second time.
    if (HasWindow())
        DestroyWindow();
}

BOOL CWnd::CreateEx(DWORD, const char* className, const char* caption, DWORD style, int x, int y,
                    int w, int h, CWnd* parent, UINT) {
    Engine& engine = ActiveEngine();
    // A second window would overwrite handle_ and leave the first one's map entry behind.
    if (HasWindow()) {
        engine.Fail("CreateEx: the object already has a window");
        return FALSE;
    }
    if (parent && !parent->HasWindow()) {
        engine.Fail("CreateEx: the parent has no window");
        return FALSE;
    }
    // The engine takes edges, not a size: x 10 with w 100 gives left 10 and right 110.
    const std::uint32_t window = engine.CreateWindow(parent ? parent->handle_ : 0, className,
                                                     caption, style, {x, y, x + w, y + h});
    if (window == 0)
        return FALSE;
    handle_ = window;
    // Until this entry exists, DeliverToObject finds no object for the new handle and returns
    // false.
    tolvane::platform::ActiveWindowObjects().byHandle[window] = this;
    return TRUE;
}

BOOL CWnd::Create(const char* className, const char* caption, DWORD style, const CRect& rect,
                  CWnd* parent, UINT id) {
    return CreateEx(0, className, caption, style, rect.left, rect.top, rect.Width(), rect.Height(),
                    parent, id);
}

BOOL CWnd::DestroyWindow() {
    return ActiveEngine().DestroyWindow(handle_) ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int command) {
    // Every command other than SW_HIDE counts as show.
    return ActiveEngine().ShowWindow(handle_, command != SW_HIDE) ? TRUE : FALSE;
}

BOOL CWnd::MoveWindow(const CRect& rect, BOOL repaint) {
    return ActiveEngine().MoveWindow(handle_, rect, repaint != FALSE) ? TRUE : FALSE;
}

void CWnd::UpdateWindow() {
    ActiveEngine().UpdateWindow(handle_);
}

CWnd* CWnd::SetFocus() {
    Engine& engine = ActiveEngine();
    // Read before the focus moves; an object without a window changes nothing and still gets the
    // current holder.
    CWnd* old = WindowObject(engine.Focus());
    if (HasWindow())
        engine.SetFocus(handle_);
    return old;
}

BOOL CWnd::IsWindowVisible() const {
    return ActiveEngine().IsVisible(handle_) ? TRUE : FALSE;
}

void CWnd::GetWindowRect(CRect* rect) const {
    if (rect)
        *rect = HasWindow() ? ActiveEngine().WindowRect(handle_) : CRect{};
}

void CWnd::GetClientRect(CRect* rect) const {
    if (rect)
        *rect = ActiveEngine().ClientRect(handle_);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT) {
    return ActiveEngine().MessageBox(text ? text : "", caption ? caption : "");
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void* callback) {
    Engine& engine = ActiveEngine();
    if (!HasWindow())
        return 0;
    if (callback) {
        engine.Fail("SetTimer: timer callbacks are not supported; ticks arrive as WM_TIMER");
        return 0;
    }
    return engine.SetTimer(handle_, id, elapseMs) ? id : 0;
}

CDC* CWnd::GetDC() {
    if (!HasWindow())
        return nullptr;
    auto dc = std::make_unique<CDC>();
    dc->m_hDC = ActiveEngine().WindowContext(handle_, false);
    // The list keeps ownership and the caller only borrows the pointer, which stays valid when the
    // vector grows because each CDC has its own allocation.
    return tolvane::platform::ActiveWindowObjects().windowDcs.emplace_back(std::move(dc)).get();
}

int CWnd::ReleaseDC(CDC* dc) {
    // Matches by address and destroys the context; null, or one already released, gives 0.
    const auto erased = std::erase_if(tolvane::platform::ActiveWindowObjects().windowDcs,
                                      [dc](const auto& held) { return dc && held.get() == dc; });
    return erased > 0 ? 1 : 0;
}

LRESULT CWnd::Default() {
    ActiveEngine().Default(handle_);
    return 0;
}

MessageTable CWnd::GetMessageMap() const {
    return {};
}

void CWnd::PostNcDestroy() {}

BOOL PostMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!wnd || !wnd->HasWindow())
        return FALSE;
    // The handle is queued, not the object, so a message that outlives its window finds no object
    // instead of a dangling pointer.
    ActiveEngine().Post(WindowAccess::Handle(*wnd), message, wParam, lParam);
    return TRUE;
}

int GetSystemMetrics(int index) {
    if (index != SM_CXSCREEN && index != SM_CYSCREEN)
        return 0;
    const CRect desktop = ActiveEngine().DesktopRect();
    return index == SM_CXSCREEN ? desktop.Width() : desktop.Height();
}

// The class style and the background are not kept: nothing in the windows depends on them.
const char* AfxRegisterWndClass(UINT, HCURSOR cursor, HBRUSH, HICON icon) {
    return ActiveEngine().RegisterClass(cursor, icon);
}
