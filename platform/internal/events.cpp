// Event translation and the message loop. Mouse events go to the topmost window under the pointer
// in its client coordinates, keys to the focus window, window-manager requests to the main window,
// timer ticks to their window. Between events the loop waits in WaitForEvent, never polls.
#include "platform/internal/events.h"

#include <array>

#include "platform/app.h"
#include "platform/internal/dispatch.h"
#include "platform/internal/key_map.h"
#include "platform/internal/session.h"

namespace tolvane::platform {
namespace {

UINT MouseFlags(Uint32 buttons) {
    UINT flags = 0;
    if (buttons & SDL_BUTTON_LMASK)
        flags |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK)
        flags |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK)
        flags |= MK_MBUTTON;
    const SDL_Keymod mods = SDL_GetModState();
    if (mods & KMOD_SHIFT)
        flags |= MK_SHIFT;
    if (mods & KMOD_CTRL)
        flags |= MK_CONTROL;
    return flags;
}

void RouteMouse(Session& session, UINT message, int x, int y, Uint32 buttons) {
    const WindowHit hit = session.tree.HitTest({x, y});
    const WindowRecord* record = session.tree.Find(hit.window);
    session.classes.ShowCursorOf(record ? record->windowClass : nullptr);
    if (!record || !hit.inClient)
        return;
    DispatchTo(session, hit.window, message, MouseFlags(buttons),
               PackPoint(hit.client.x, hit.client.y));
}

// Takes the auto-repeats of the key queued right behind its key-down, passing over pointer moves,
// and returns how many: like the original platform, which counts them into the key-down that is
// still waiting, so a key held while a click plays does not pile up work. Another key, a release
// or a button ends the run; SDL queues key events only from this thread.
UINT TakeQueuedRepeats(SDL_Scancode scancode) {
    std::array<SDL_Event, 32> queued;
    const int count = SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_PEEKEVENT,
                                     SDL_KEYDOWN, SDL_MOUSEWHEEL);
    int repeats = 0;
    for (int i = 0; i < count; ++i) {
        const SDL_Event& event = queued[static_cast<std::size_t>(i)];
        const bool isKeyOrButton = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ||
                                   event.type == SDL_MOUSEBUTTONDOWN ||
                                   event.type == SDL_MOUSEBUTTONUP;
        if (!isKeyOrButton)
            continue;
        if (event.type != SDL_KEYDOWN || !event.key.repeat || event.key.keysym.scancode != scancode)
            break;
        ++repeats;
    }
    // The run holds the first key-downs of the queue, so these are exactly its events.
    if (repeats > 0)
        SDL_PeepEvents(queued.data(), repeats, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
    return static_cast<UINT>(repeats);
}

void RouteKey(Session& session, const SDL_KeyboardEvent& key) {
    const UINT vk = VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
    // A system key would be WM_SYSKEYDOWN, which no window of the program handles.
    if (vk == 0 || IsSystemKey(key.keysym.mod))
        return;
    const UINT count = 1 + TakeQueuedRepeats(key.keysym.scancode);
    const UINT flags =
        (static_cast<UINT>(key.keysym.scancode) & 0xFFu) | (key.repeat ? kKeyFlagRepeat : 0u);
    DispatchTo(session, session.tree.focus, WM_KEYDOWN, vk, PackKeyData(count, flags));
}

void HandleWindowEvent(Session& session, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            PostCloseRequest(session);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            session.video.SurfaceChanged();
            session.tree.InvalidateAll();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            session.tree.InvalidateAll();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (CWnd* main = session.MainWindow()) {
                MoveFocus(session, WindowAccess::Handle(*main), true);
            }
            break;
        default:
            break;
    }
}

bool MainWindowAlive(const Session& session) {
    return session.app.m_pMainWnd && session.app.m_pMainWnd->HasWindow();
}

}  // namespace

void PostCloseRequest(Session& session) {
    if (CWnd* main = session.MainWindow()) {
        session.posted.push_back({WindowAccess::Handle(*main), WM_CLOSE, 0, 0});
    }
}

void HandleEvent(Session& session, const SDL_Event& event) {
    if (event.type == session.video.EventType() && event.type != 0 &&
        event.user.code == Timers::kTickCode) {
        if (const auto tick = session.timers.TakeTick(event.user)) {
            DispatchTo(session, tick->window, WM_TIMER, tick->id, 0);
        }
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            PostCloseRequest(session);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == session.video.WindowId()) {
                HandleWindowEvent(session, event.window);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.windowID == session.video.WindowId()) {
                RouteMouse(session, WM_MOUSEMOVE, event.motion.x, event.motion.y,
                           event.motion.state);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.windowID == session.video.WindowId() &&
                event.button.button == SDL_BUTTON_LEFT) {
                RouteMouse(session, WM_LBUTTONDOWN, event.button.x, event.button.y,
                           SDL_GetMouseState(nullptr, nullptr) | SDL_BUTTON_LMASK);
            }
            break;
        case SDL_KEYDOWN:
            if (session.heldBoxKey == event.key.keysym.scancode) {
                if (event.key.repeat)
                    break;
                session.heldBoxKey.reset();
            }
            RouteKey(session, event.key);
            break;
        case SDL_KEYUP:
            if (session.heldBoxKey == event.key.keysym.scancode)
                session.heldBoxKey.reset();
            break;
        default:
            break;
    }
}

bool WaitForEvent(Session& session, SDL_Event& event) {
    // While the audio device is open the wait ends in time to close it once idle.
    for (int timeout; (timeout = session.audio.MsUntilIdleClose()) >= 0;) {
        if (SDL_WaitEventTimeout(&event, timeout))
            return true;
        session.audio.CloseIfIdle();
    }
    if (SDL_WaitEvent(&event))
        return true;
    session.Fail(std::string("SDL_WaitEvent: ") + SDL_GetError());
    return false;
}

bool HandlePending(Session& session) {
    if (session.signals.TakeRequest())
        PostCloseRequest(session);
    bool worked = DeliverPostedMessage(session);
    SDL_Event event;
    if (!worked && session.video.Started() && SDL_PollEvent(&event)) {
        HandleEvent(session, event);
        worked = true;
    }
    if (!worked)
        worked = DeliverPaints(session);
    // What was drawn is shown once no paint is waiting: a frame is never shown half-painted, and
    // the start-up frame and an expose go to the screen in one update instead of two.
    if (!PaintPending(session))
        session.video.Present();
    return worked;
}

void PumpPending(Session& session) {
    while (HandlePending(session)) {
    }
}

void RunMessageLoop(Session& session) {
    if (std::string error; !session.signals.Start(session.video.EventType(), &error))
        session.Fail(error);  // SDL's own handlers stay: SIGINT and SIGTERM still close it
    while (MainWindowAlive(session)) {
        if (HandlePending(session))
            continue;
        // The first frame is on screen: now the audio device may open without delaying it.
        if (!session.audioPrepared) {
            session.audioPrepared = true;
            session.audio.Prepare();
            continue;
        }
        SDL_Event event;
        if (!WaitForEvent(session, event))
            return;
        HandleEvent(session, event);
        if (!PaintPending(session))
            session.video.Present();
    }
}

}  // namespace tolvane::platform
