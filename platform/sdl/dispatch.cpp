// Message handling inside the engine. A handler may destroy its window and even delete its object,
// so nothing here reaches a window after dispatching to it unless its handle is still live.
#include "platform/sdl/dispatch.h"

#include <vector>

#include "platform/sdl/drawing.h"
#include "platform/sdl/rect_math.h"
#include "platform/sdl/session.h"

namespace tolvane::platform {
namespace {

// Keeps the message on top of session.handling while it is handled. A handler that sends another
// message nests a second scope, so the back of the list is the innermost message and each exit
// uncovers the one before. Copying is barred because a copy would pop twice.
class HandlingScope {
  public:
    HandlingScope(Session& session, const Message& message) : session_(session) {
        session_.handling.push_back(message);
    }
    ~HandlingScope() { session_.handling.pop_back(); }
    HandlingScope(const HandlingScope&) = delete;
    HandlingScope& operator=(const HandlingScope&) = delete;

  private:
    Session& session_;
};

void DrawBorder(Session& session, std::uint32_t window) {
    const WindowRecord* record = session.tree.Find(window);
    SDL_Surface* surface = session.video.Surface();
    if (!record || (record->style & WS_BORDER) == 0 || !surface)
        return;
    // Clipped to the whole visible window, since the frame lies outside the client area.
    const DrawTarget target = session.WindowTarget(session.tree.VisibleWindowRect(window));
    // The frame is what lies outside the client area.
    for (const CRect& edge :
         Subtract(session.tree.WindowRect(window), session.tree.ClientRect(window)))
        FillRect(target, edge, RGB(0, 0, 0));
}

}  // namespace

void Dispatch(Session& session, std::uint32_t window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Also drops messages for windows already gone, such as a posted message that outlived its
    // window.
    if (!session.tree.Find(window))
        return;
    const HandlingScope scope(session, {window, message, wParam, lParam});
    if (!session.callbacks.deliver(window, message, wParam, lParam))
        DefaultProcessing(session, window, message);
}

void DefaultProcessing(Session& session, std::uint32_t window, UINT message) {
    if (message == WM_CLOSE) {
        DestroyWindowTree(session, window);
    } else if (message == WM_PAINT) {
        session.tree.Validate(window);
    }
}

bool DestroyWindowTree(Session& session, std::uint32_t window) {
    WindowRecord* record = session.tree.Find(window);
    if (!record || record->destroying)
        return false;
    // Set before any handler runs, so a handler that destroys the same window again gets false
    // instead of a second round of messages.
    record->destroying = true;
    const bool isChild = session.tree.IsChild(window);
    const bool wasVisible = session.tree.IsVisible(window);
    // Taken now because the record is gone by the time the uncovered area is invalidated.
    const CRect area = session.tree.VisibleWindowRect(window);

    Dispatch(session, window, WM_DESTROY, 0, 0);
    if (!isChild) {
        // A child has no children of its own, so this goes one level deep and no further.
        const std::vector<std::uint32_t> children = session.tree.Children();
        // The list is a copy of handles; a child that an earlier handler destroyed is no longer
        // found and is skipped.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            DestroyWindowTree(session, *child);
        }
    }
    // After WM_DESTROY, so that timers its handler starts are stopped too.
    session.timers.StopAll(window);
    Dispatch(session, window, WM_NCDESTROY, 0, 0);

    // Not before WM_NCDESTROY: Dispatch drops messages to windows the tree doesn't hold.
    session.tree.Remove(window);
    if (!isChild) {
        session.video.CloseWindow();
    } else if (wasVisible) {
        session.tree.Invalidate(session.tree.TopLevel(), area);
    }
    session.callbacks.afterDestroy(window);
    return true;
}

void MoveFocus(Session& session, std::uint32_t window, bool alwaysNotify) {
    const std::uint32_t old = session.tree.focus;
    if (old == window && !alwaysNotify)
        return;
    session.tree.focus = window;
    if (old != window)
        Dispatch(session, old, WM_KILLFOCUS, window, 0);
    // The WM_KILLFOCUS handler may have moved the focus on. Going from 3 to 5, if 3's handler
    // moves it to 7, the nested call tells 5 and 7; here the focus is 7, so 5 hears no
    // WM_SETFOCUS.
    if (session.tree.focus == window)
        Dispatch(session, window, WM_SETFOCUS, old, 0);
}

bool DeliverPaint(Session& session, std::uint32_t window) {
    WindowRecord* record = session.tree.Find(window);
    if (!record || !record->needsPaint)
        return false;
    if (!session.tree.IsVisible(window)) {
        // A hidden window's request is dropped, not kept pending.
        session.tree.Validate(window);
        return false;
    }
    DrawBorder(session, window);
    record->paintBegun = false;
    Dispatch(session, window, WM_PAINT, 0, 0);
    // A paint handler that neither painted nor validated would otherwise be asked forever.
    if (WindowRecord* after = session.tree.Find(window); after && !after->paintBegun) {
        session.tree.Validate(window);
    }
    return true;
}

bool DeliverPaints(Session& session) {
    bool painted = false;
    for (const std::uint32_t window : session.tree.PaintOrder()) {
        // DeliverPaint stands left of the ||; the other way round, the first painted window would
        // keep the rest from being painted.
        painted = DeliverPaint(session, window) || painted;
    }
    return painted;
}

bool DeliverPostedMessage(Session& session) {
    if (session.posted.empty())
        return false;
    const Message message = session.posted.front();
    // Removed before dispatching, so a handler that itself delivers posted messages doesn't get
    // this one again.
    session.posted.pop_front();
    Dispatch(session, message.window, message.message, message.wParam, message.lParam);
    return true;
}

}  // namespace tolvane::platform
