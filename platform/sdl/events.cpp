// Event translation and the loops. What both loops treat alike is handled in Translate: timer
// ticks go to their window, a window-manager close request is noted and becomes WM_CLOSE posted to
// the main window by the message loop (a modal loop ends first), an exposure or a size change asks
// every window to repaint. User input comes out as a WindowInput: the message loop sends mouse
// input to the topmost window under the pointer in its client coordinates and keys to the focus
// window; a modal loop decides from it whether it ends. Between events the loops wait in
// WaitForEvent, never poll.
#include "platform/sdl/events.h"

#include <array>
#include <utility>

#include "platform/sdl/dispatch.h"
#include "platform/sdl/host_system.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/rect_math.h"
#include "platform/sdl/session.h"

namespace tolvane::platform {
namespace {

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

std::optional<WindowInput> KeyDown(Session& session, const SDL_KeyboardEvent& key) {
    std::optional<std::int32_t>& held = session.translator.keyHeldFromModalLoop;
    if (held == key.keysym.scancode) {
        if (key.repeat)
            return std::nullopt;
        held.reset();
    }
    const UINT systemVk = host_system::SystemVirtualKey(key.keysym);
    const UINT vk = systemVk != 0 ? VirtualKeyFromSystem(systemVk)
                                  : VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
    // A system key would be WM_SYSKEYDOWN, which no window of the program handles.
    if (vk == 0 || IsSystemKey(key.keysym.mod))
        return std::nullopt;
    const UINT count = 1 + TakeQueuedRepeats(key.keysym.scancode);
    const UINT flags =
        (static_cast<UINT>(key.keysym.scancode) & 0xFFu) | (key.repeat ? kKeyFlagRepeat : 0u);
    return WindowInput{WM_KEYDOWN, vk, PackKeyData(count, flags), {}};
}

void PostCloseRequest(Session& session) {
    if (const std::uint32_t main = session.MainWindow())
        session.posted.push_back({main, WM_CLOSE, 0, 0});
}

std::optional<WindowInput> WindowEvent(Session& session, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            session.translator.closeRequested = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            session.video.SurfaceChanged();
            session.tree.InvalidateAll();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            session.video.Exposed();
            session.tree.InvalidateAll();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return WindowInput{WM_SETFOCUS, 0, 0, {}};
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_ENTER:
            // Without a window manager the focus went to no window when the one that held it
            // closed; keys must reach the board again without a click.
            session.video.TakeKeyboardFocus(host_system::FocusOccasion::Returned);
            break;
        default:
            break;
    }
    return std::nullopt;
}

// The screen changed: the window has followed the primary monitor; the top-level window takes the
// new logical screen, is told its size (WM_SIZE, on which the program places its windows again)
// and everything is drawn again.
void FollowScreen(Session& session, const SDL_Rect& primary) {
    if (!session.video.FollowScreen(primary))
        return;
    std::string error;
    const CRect screen = session.video.DesktopRect(&error);
    if (WindowRecord* top = session.tree.Find(session.tree.TopLevel()))
        top->rect = screen;
    session.tree.InvalidateAll();
    if (const std::uint32_t main = session.MainWindow())
        Dispatch(session, main, WM_SIZE, 0, PackPoint(screen.Width(), screen.Height()));
}

// Handles what an event means to the windows alike in every loop and returns the user input in
// it, if any.
std::optional<WindowInput> Translate(Session& session, const SDL_Event& event) {
    const std::uint32_t ours = session.video.WindowId();
    if (event.type == session.video.EventType() && event.type != 0 &&
        event.user.code == Timers::kTickCode) {
        if (const auto tick = session.timers.TakeTick(event.user)) {
            Dispatch(session, tick->window, WM_TIMER, tick->id, 0);
        }
        return std::nullopt;
    }
    switch (event.type) {
        case SDL_SYSWMEVENT:
        case SDL_DISPLAYEVENT:
            if (SDL_Rect primary;
                host_system::ScreenChanged(event, session.video.Window(), &primary))
                FollowScreen(session, primary);
            return std::nullopt;
        case SDL_QUIT:
            session.translator.closeRequested = true;
            return std::nullopt;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != ours)
                return std::nullopt;
            return WindowEvent(session, event.window);
        case SDL_MOUSEMOTION:
            if (event.motion.windowID != ours)
                return std::nullopt;
            return WindowInput{WM_MOUSEMOVE, 0, 0,
                               session.video.LogicalPoint(event.motion.x, event.motion.y)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            if (button.windowID != ours)
                return std::nullopt;
            // A click that reaches the program without the keyboard focus takes it.
            if (event.type == SDL_MOUSEBUTTONDOWN)
                session.video.TakeKeyboardFocus(host_system::FocusOccasion::Shown);
            if (button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            const UINT message = event.type == SDL_MOUSEBUTTONUP ? WM_LBUTTONUP : WM_LBUTTONDOWN;
            return WindowInput{message, 0, 0, session.video.LogicalPoint(button.x, button.y)};
        }
        case SDL_KEYDOWN:
            return KeyDown(session, event.key);
        case SDL_KEYUP:
            if (session.translator.keyHeldFromModalLoop == event.key.keysym.scancode)
                session.translator.keyHeldFromModalLoop.reset();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// The message loop's delivery of user input.
void Deliver(Session& session, const WindowInput& input) {
    if (input.message == WM_KEYDOWN) {
        Dispatch(session, session.tree.focus, WM_KEYDOWN, input.wParam, input.lParam);
    } else if (input.message == WM_SETFOCUS) {
        if (const std::uint32_t main = session.MainWindow())
            MoveFocus(session, main, true);
    } else {
        const WindowHit hit = session.tree.HitTest(input.point);
        const WindowRecord* record = session.tree.Find(hit.window);
        session.classes.ShowCursorOf(record ? record->windowClass : nullptr);
        if (record && hit.inClient)
            Dispatch(session, hit.window, input.message, input.wParam,
                     PackPoint(hit.client.x, hit.client.y));
    }
}

void HandleEvent(Session& session, const SDL_Event& event) {
    if (const std::optional<WindowInput> input = Translate(session, event))
        Deliver(session, *input);
}

bool WaitForEvent(Session& session, SDL_Event& event) {
    // While the audio device is open the wait ends in time to close it once idle.
    for (int timeout; (timeout = session.audio.MsUntilIdleClose()) >= 0;) {
        if (host_system::WaitForEvent(event, timeout))
            return true;
        session.audio.CloseIfIdle();
    }
    if (host_system::WaitForEvent(event, -1))
        return true;
    session.Fail(std::string("SDL_WaitEvent: ") + SDL_GetError());
    return false;
}

// The top-level window is asked to repaint some of area, as after an exposure or a size change.
bool RepaintPendingUnder(const Session& session, const CRect& area) {
    const std::uint32_t top = session.tree.TopLevel();
    const WindowRecord* record = session.tree.Find(top);
    if (!record || !record->needsPaint)
        return false;
    const CRect client = session.tree.ClientRect(top);
    return !IsEmpty(Intersect(Offset(record->invalid, client.left, client.top), area));
}

// Does one piece of pending work (a posted message, an event, or the paint requests) and presents
// what it drew; false when nothing was pending.
bool HandlePending(Session& session) {
    const bool signalled = session.signals.TakeRequest();
    if (std::exchange(session.translator.closeRequested, false) || signalled)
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
    if (!session.tree.PaintPending())
        session.video.Present();
    return worked;
}

}  // namespace

void RunModalLoop(Session& session, const CRect& area,
                  const std::function<bool(const WindowInput&)>& ends,
                  const std::function<void()>& redraw) {
    // The message loop turns a pending signal or close request into WM_CLOSE once this loop has
    // ended.
    while (session.video.Surface() && !session.signals.Pending() &&
           !session.translator.closeRequested) {
        const bool wiped = RepaintPendingUnder(session, area);
        DeliverPaints(session);
        if (wiped)
            redraw();
        session.video.Present();
        SDL_Event event;
        if (!WaitForEvent(session, event))
            return;
        if (const std::optional<WindowInput> input = Translate(session, event);
            input && ends(*input)) {
            if (event.type == SDL_KEYDOWN)
                session.translator.keyHeldFromModalLoop = event.key.keysym.scancode;
            return;
        }
    }
}

void PumpPending(Session& session) {
    while (HandlePending(session)) {
    }
}

void RunMessageLoop(Session& session, std::uint32_t mainWindow) {
    session.mainWindow = mainWindow;
    while (session.tree.Find(mainWindow)) {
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
        if (!session.tree.PaintPending())
            session.video.Present();
    }
}

}  // namespace tolvane::platform
