// CWnd and the free window functions, on the window tree of the active session, and the callbacks
// through which the engine hands messages to the objects.
#include "platform/window.h"

#include <algorithm>
#include <string>

#include "platform/app.h"
#include "platform/dc.h"
#include "platform/sdl/device_context.h"
#include "platform/sdl/dispatch.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/rect_math.h"
#include "platform/sdl/session.h"
#include "platform/window_objects.h"

using tolvane::platform::ActiveSession;
using tolvane::platform::Session;
using tolvane::platform::WindowAccess;
using tolvane::platform::WindowObject;
using tolvane::platform::WindowRecord;

namespace {

// Gives the object the window the engine has just made for it.
void Attach(CWnd& wnd, std::uint32_t window) {
    WindowAccess::SetHandle(wnd, window);
    tolvane::platform::ActiveWindowObjects().byHandle[window] = &wnd;
}

bool DeliverToObject(std::uint32_t window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = WindowObject(window);
    if (!wnd)
        return false;
    const MessageTable table = WindowAccess::Table(*wnd);
    const auto entry = std::find_if(table.begin(), table.end(), [message](const MessageEntry& e) {
        return e.message == message;
    });
    if (entry == table.end())
        return false;
    entry->dispatch(*wnd, wParam, lParam);
    return true;
}

void AfterDestroy(std::uint32_t window) {
    auto node = tolvane::platform::ActiveWindowObjects().byHandle.extract(window);
    if (!node)
        return;
    CWnd& wnd = *node.mapped();
    WindowAccess::SetHandle(wnd, 0);
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == &wnd)
        app->m_pMainWnd = nullptr;
    WindowAccess::PostNcDestroy(wnd);
}

BOOL CreateTopLevel(Session& session, CWnd& wnd, const tolvane::platform::WindowClass& cls,
                    const char* caption, DWORD style, const CRect& screenRect) {
    if (session.tree.TopLevel() != 0) {
        session.Fail("CreateEx: only one top-level window is supported");
        return FALSE;
    }
    if (!session.RequireStarted())
        return FALSE;
    if (screenRect.Width() <= 0 || screenRect.Height() <= 0) {
        session.Fail("CreateEx: a top-level window needs a positive size");
        return FALSE;
    }
    std::string error;
    if (!session.video.OpenWindow(caption, screenRect, (style & WS_VISIBLE) != 0, &error)) {
        session.Fail(error);
        return FALSE;
    }
    if (cls.icon) {
        if (const auto* image = tolvane::platform::PickIconImage(cls.icon->file, 32)) {
            if (const auto surface = tolvane::platform::SurfaceFromImage(*image)) {
                SDL_SetWindowIcon(session.video.Window(), surface.get());
            }
        }
    }
    const CRect surfaceRect{0, 0, screenRect.Width(), screenRect.Height()};
    Attach(wnd, session.tree.Add(0, surfaceRect, style, &cls));
    session.classes.ShowCursorOf(&cls);
    return TRUE;
}

}  // namespace

namespace tolvane::platform {

CWnd* WindowObject(std::uint32_t window) {
    const auto& byHandle = ActiveWindowObjects().byHandle;
    const auto found = byHandle.find(window);
    return found == byHandle.end() ? nullptr : found->second;
}

WindowCallbacks ObjectCallbacks() {
    return {DeliverToObject, AfterDestroy};
}

void ForgetWindowObjects(WindowObjects& objects) {
    for (const auto& [window, wnd] : objects.byHandle)
        WindowAccess::SetHandle(*wnd, 0);
    objects.byHandle.clear();
    objects.windowDcs.clear();
}

CWnd* WindowFromMessageParam(WPARAM wParam) {
    return WindowObject(static_cast<std::uint32_t>(wParam));
}

}  // namespace tolvane::platform

CWnd::~CWnd() {
    if (HasWindow())
        DestroyWindow();
}

BOOL CWnd::CreateEx(DWORD, const char* className, const char* caption, DWORD style, int x, int y,
                    int w, int h, CWnd* parent, UINT) {
    Session& session = ActiveSession();
    if (HasWindow()) {
        session.Fail("CreateEx: the object already has a window");
        return FALSE;
    }
    const auto* cls = session.classes.Find(className);
    if (!cls) {
        session.Fail(std::string("CreateEx: window class not registered: ") +
                     (className ? className : "(null)"));
        return FALSE;
    }
    const CRect rect = tolvane::platform::RectAt(x, y, w, h);
    if (!parent)
        return CreateTopLevel(session, *this, *cls, caption, style, rect);
    if (!parent->HasWindow()) {
        session.Fail("CreateEx: the parent has no window");
        return FALSE;
    }
    if (session.tree.IsChild(parent->handle_)) {
        session.Fail("CreateEx: a child window cannot have children");
        return FALSE;
    }
    Attach(*this, session.tree.Add(parent->handle_, rect, style, cls));
    return TRUE;
}

BOOL CWnd::Create(const char* className, const char* caption, DWORD style, const CRect& rect,
                  CWnd* parent, UINT id) {
    return CreateEx(0, className, caption, style, rect.left, rect.top, rect.Width(), rect.Height(),
                    parent, id);
}

BOOL CWnd::DestroyWindow() {
    return tolvane::platform::DestroyWindowTree(ActiveSession(), handle_) ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int command) {
    Session& session = ActiveSession();
    WindowRecord* record = session.tree.Find(handle_);
    if (!record)
        return FALSE;
    const bool wasVisible = record->visible;
    const bool show = command != SW_HIDE;
    if (show == wasVisible)
        return wasVisible ? TRUE : FALSE;
    if (!show) {
        const CRect area = session.tree.VisibleWindowRect(handle_);
        record->visible = false;
        if (session.tree.IsChild(handle_))
            session.tree.Invalidate(session.tree.TopLevel(), area);
    } else {
        record->visible = true;
        session.tree.Invalidate(handle_, session.tree.WindowRect(handle_));
    }
    if (!session.tree.IsChild(handle_)) {
        if (show) {
            SDL_ShowWindow(session.video.Window());
            session.video.TakeKeyboardFocus();
        } else {
            SDL_HideWindow(session.video.Window());
        }
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL CWnd::MoveWindow(const CRect& rect, BOOL repaint) {
    Session& session = ActiveSession();
    WindowRecord* record = session.tree.Find(handle_);
    if (!record || !session.tree.IsChild(handle_)) {
        session.Fail("MoveWindow: only a child window can be moved");
        return FALSE;
    }
    const CRect left = session.tree.VisibleWindowRect(handle_);
    record->rect = rect;
    if (repaint) {
        session.tree.Invalidate(session.tree.TopLevel(), left);
        session.tree.Invalidate(handle_, session.tree.WindowRect(handle_));
    }
    return TRUE;
}

void CWnd::UpdateWindow() {
    tolvane::platform::DeliverPaint(ActiveSession(), handle_);
}

CWnd* CWnd::SetFocus() {
    Session& session = ActiveSession();
    CWnd* old = WindowObject(session.tree.focus);
    if (HasWindow())
        tolvane::platform::MoveFocus(session, handle_, false);
    return old;
}

BOOL CWnd::IsWindowVisible() const {
    return ActiveSession().tree.IsVisible(handle_) ? TRUE : FALSE;
}

void CWnd::GetWindowRect(CRect* rect) const {
    if (!rect)
        return;
    const Session& session = ActiveSession();
    const CPoint origin = session.video.ScreenOrigin();
    *rect = HasWindow()
                ? tolvane::platform::Offset(session.tree.WindowRect(handle_), origin.x, origin.y)
                : CRect{};
}

void CWnd::GetClientRect(CRect* rect) const {
    if (!rect)
        return;
    const CRect client = ActiveSession().tree.ClientRect(handle_);
    *rect = {0, 0, client.Width(), client.Height()};
}

int CWnd::MessageBox(const char* text, const char* caption, UINT) {
    return tolvane::platform::RunMessageBox(ActiveSession(), text ? text : "",
                                            caption ? caption : "");
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void* callback) {
    Session& session = ActiveSession();
    if (!HasWindow())
        return 0;
    if (callback) {
        session.Fail("SetTimer: timer callbacks are not supported; ticks arrive as WM_TIMER");
        return 0;
    }
    std::string error;
    if (!session.timers.Set(handle_, id, elapseMs, session.video.EventType(), &error)) {
        session.Fail(error);
        return 0;
    }
    return id;
}

CDC* CWnd::GetDC() {
    if (!HasWindow())
        return nullptr;
    Session& session = ActiveSession();
    auto dc = std::make_unique<CDC>();
    dc->Attach(tolvane::platform::CreateWindowContext(session, handle_, std::nullopt));
    return tolvane::platform::ActiveWindowObjects().windowDcs.emplace_back(std::move(dc)).get();
}

int CWnd::ReleaseDC(CDC* dc) {
    const auto erased = std::erase_if(tolvane::platform::ActiveWindowObjects().windowDcs,
                                      [dc](const auto& held) { return dc && held.get() == dc; });
    return erased > 0 ? 1 : 0;
}

LRESULT CWnd::Default() {
    Session& session = ActiveSession();
    if (!session.handling.empty() && session.handling.back().window == handle_)
        tolvane::platform::DefaultProcessing(session, handle_, session.handling.back().message);
    return 0;
}

MessageTable CWnd::GetMessageMap() const {
    return {};
}

void CWnd::PostNcDestroy() {}

BOOL PostMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!wnd || !wnd->HasWindow())
        return FALSE;
    ActiveSession().posted.push_back({WindowAccess::Handle(*wnd), message, wParam, lParam});
    return TRUE;
}

int GetSystemMetrics(int index) {
    Session& session = ActiveSession();
    if ((index != SM_CXSCREEN && index != SM_CYSCREEN) || !session.RequireStarted())
        return 0;
    std::string error;
    const CRect desktop = session.video.DesktopRect(&error);
    if (tolvane::platform::IsEmpty(desktop)) {
        session.Fail(error);
        return 0;
    }
    return index == SM_CXSCREEN ? desktop.Width() : desktop.Height();
}

const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH, HICON icon) {
    return ActiveSession().classes.Register(classStyle, cursor, icon);
}
