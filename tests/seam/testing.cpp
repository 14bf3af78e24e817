// The test seam, over the session of the application's engine. Input is pushed as real SDL events
// for the one window, so it runs through the same translation as a user's.
#include "tests/seam/testing.h"

#include <SDL.h>
// X key events exist only where SDL drives X11 (and elsewhere the header brings in a system's own).
#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#endif

#include <utility>

#include "platform/sdl/dispatch.h"
#include "platform/sdl/events.h"
#include "platform/sdl/rect_math.h"
#include "platform/sdl/session.h"
#include "platform/window_objects.h"

using tolvane::platform::Session;
using tolvane::platform::WindowAccess;

namespace {

// The session of the application's engine.
Session& ActiveSession() {
    return tolvane::platform::SessionOf(tolvane::platform::ActiveEngine());
}

// The session's window, or null when there is none to push events for.
Session* SessionWithWindow() {
    Session& session = ActiveSession();
    return session.video.HasWindow() ? &session : nullptr;
}

// The logical window point of a logical screen point.
CPoint WindowPoint(const Session& session, int x, int y) {
    const CPoint origin = session.video.ScreenOrigin();
    return {x - origin.x, y - origin.y};
}

// The window pixel at the top-left of a logical screen point's block, as the pointer events of a
// press on that point carry it.
CPoint WindowPixel(Session& session, int x, int y) {
    const CPoint at = WindowPoint(session, x, y);
    const int k = session.video.Scale();
    return {at.x * k, at.y * k};
}

// A motion (type SDL_MOUSEMOTION) or a left button event at a logical screen point.
void PushPointer(Uint32 type, int x, int y) {
    Session* session = SessionWithWindow();
    if (!session)
        return;
    const CPoint at = WindowPixel(*session, x, y);
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = session->video.WindowId();
        event.motion.x = at.x;
        event.motion.y = at.y;
    } else {
        event.button.windowID = session->video.WindowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = at.x;
        event.button.y = at.y;
    }
    SDL_PushEvent(&event);
}

void PushWindowEvent(SDL_WindowEventID id) {
    Session* session = SessionWithWindow();
    if (!session)
        return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = session->video.WindowId();
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
}

Uint16 SdlModifiers(TestModifiers modifiers) {
    constexpr std::pair<TestModifiers, SDL_Keymod> kBits[] = {
        {TestModifiers::LeftShift, KMOD_LSHIFT}, {TestModifiers::LeftCtrl, KMOD_LCTRL},
        {TestModifiers::LeftAlt, KMOD_LALT},     {TestModifiers::RightAlt, KMOD_RALT},
        {TestModifiers::LeftSuper, KMOD_LGUI},   {TestModifiers::CapsLock, KMOD_CAPS},
        {TestModifiers::NumLock, KMOD_NUM},
    };
    Uint16 mod = KMOD_NONE;
    for (const auto& [bit, sdl] : kBits) {
        if ((static_cast<std::uint16_t>(modifiers) & static_cast<std::uint16_t>(bit)) != 0)
            mod |= sdl;
    }
    return mod;
}

void PushKey(Uint32 type, TestKey key, bool repeat, Uint16 modifiers) {
    Session* session = SessionWithWindow();
    if (!session)
        return;
    SDL_Event event{};
    event.type = type;
    event.key.windowID = session->video.WindowId();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key.keycode;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(key.scancode);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

}  // namespace

void AfxSendMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (wnd && wnd->HasWindow())
        Dispatch(ActiveSession(), WindowAccess::Handle(*wnd), message, wParam, lParam);
}

void AfxInvalidate(CWnd* wnd) {
    if (!wnd || !wnd->HasWindow())
        return;
    const std::uint32_t window = WindowAccess::Handle(*wnd);
    tolvane::platform::WindowTree& tree = ActiveSession().tree;
    tree.Invalidate(window, tree.ClientRect(window));
}

CWnd* AfxGetFocus() {
    return tolvane::platform::WindowObject(tolvane::platform::ActiveEngine().Focus());
}

BOOL AfxQueueTimerTick(CWnd* wnd, UINT_PTR id) {
    if (!wnd || !wnd->HasWindow())
        return FALSE;
    return ActiveSession().timers.QueueTick(WindowAccess::Handle(*wnd), id) ? TRUE : FALSE;
}

void AfxPumpPendingMessages() {
    tolvane::platform::PumpPending(ActiveSession());
}

std::optional<COLORREF> AfxReadScreenPixel(int x, int y) {
    Session* session = SessionWithWindow();
    SDL_Surface* surface = session ? session->video.Surface() : nullptr;
    if (!surface)
        return std::nullopt;
    const CPoint at = WindowPoint(*session, x, y);
    if (!tolvane::platform::Contains(session->video.SurfaceRect(), at))
        return std::nullopt;
    // The window's pixels are whole blocks: the block's top-left one is the logical pixel.
    const CPoint pixelAt = WindowPixel(*session, x, y);
    Uint32 pixel = 0;
    const int bytes = surface->format->BytesPerPixel;
    SDL_memcpy(
        &pixel,
        static_cast<const Uint8*>(surface->pixels) + pixelAt.y * surface->pitch + pixelAt.x * bytes,
        static_cast<std::size_t>(bytes));
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return RGB(r, g, b);
}

void AfxSuspendTimerTicks(bool suspended) {
    ActiveSession().timers.Suspend(suspended);
}

void AfxSetSoundObserver(std::function<void(const SoundCall&)> observer) {
    ActiveSession().soundObserver = std::move(observer);
}

void AfxSetMessageBoxObserver(std::function<void(const MessageBoxView&)> observer) {
    ActiveSession().messageBoxObserver = std::move(observer);
}

TestKey TestLetterKey(char letter) {
    const int offset = letter - 'a';
    return {SDLK_a + offset, SDL_SCANCODE_A + offset};
}

TestKey TestDigitRowKey(int digit) {
    return {SDLK_0 + digit, digit == 0 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + digit - 1};
}

TestKey TestKeypadDigitKey(int digit) {
    return {digit == 0 ? SDLK_KP_0 : SDLK_KP_1 + digit - 1,
            digit == 0 ? SDL_SCANCODE_KP_0 : SDL_SCANCODE_KP_1 + digit - 1};
}

TestKey TestKeyNamed(TestNamedKey key) {
    // In the order of TestNamedKey.
    constexpr TestKey kKeys[] = {
        {SDLK_RETURN, SDL_SCANCODE_RETURN}, {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE}, {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
        {SDLK_SPACE, SDL_SCANCODE_SPACE},   {SDLK_TAB, SDL_SCANCODE_TAB},
        {SDLK_LEFT, SDL_SCANCODE_LEFT},     {SDLK_RIGHT, SDL_SCANCODE_RIGHT},
        {SDLK_UP, SDL_SCANCODE_UP},         {SDLK_DOWN, SDL_SCANCODE_DOWN},
        {SDLK_F1, SDL_SCANCODE_F1},         {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT},
    };
    return kKeys[static_cast<std::size_t>(key)];
}

void AfxPushMouseMove(int x, int y) {
    PushPointer(SDL_MOUSEMOTION, x, y);
}

void AfxPushLeftButtonDown(int x, int y) {
    PushPointer(SDL_MOUSEBUTTONDOWN, x, y);
}

void AfxPushLeftButtonUp(int x, int y) {
    PushPointer(SDL_MOUSEBUTTONUP, x, y);
}

void AfxPushKeyDown(TestKey key, bool repeat, TestModifiers modifiers) {
    PushKey(SDL_KEYDOWN, key, repeat, SdlModifiers(modifiers));
}

void AfxPushKeyUp(TestKey key) {
    PushKey(SDL_KEYUP, key, false, KMOD_NONE);
}

void AfxPushXKeyEvent(bool press, unsigned keycode) {
    if (!SessionWithWindow())
        return;
#if defined(SDL_VIDEO_DRIVER_X11)
    // Handed to the event watches as SDL's X11 driver hands on each X event it reads.
    SDL_SysWMmsg message{};
    SDL_VERSION(&message.version);
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event.xkey.type = press ? KeyPress : KeyRelease;
    message.msg.x11.event.xkey.keycode = keycode;
    SDL_Event event{};
    event.type = SDL_SYSWMEVENT;
    event.syswm.msg = &message;
    SDL_PushEvent(&event);
#else
    (void)press;
    (void)keycode;
#endif
}

void AfxPushWindowClose() {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
}

void AfxPushQuit() {
    if (!SessionWithWindow())
        return;
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void AfxPushExpose() {
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
}

void AfxPushFocusGained() {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}
