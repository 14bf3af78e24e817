// Seams for tests, in a library of their own that only tests and benchmarks link: observe sounds
// and message boxes, drive the loop and the timers, read the screen and push input. It reaches the
// application's engine (platform/sdl/session.h) as the engine's own tests do, and pushes input as
// real SDL events for the one window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/engine.h"
#include "platform/types.h"

class CWnd;

// Handles a message now, through the window's message table or default processing; nothing when
// the window does not exist.
void AfxSendMessage(CWnd* wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Marks the window's whole client area as needing a paint.
void AfxInvalidate(CWnd* wnd);
// The window with the keyboard focus, or null.
CWnd* AfxGetFocus();

// Handles every pending event, posted message and paint request, then returns without waiting.
void AfxPumpPendingMessages();

// The colour of the window surface at screen (x, y), or nothing off the surface or without one.
std::optional<COLORREF> AfxReadScreenPixel(int x, int y);

// While suspended, the real timers queue no ticks; tests queue them with AfxQueueTimerTick.
void AfxSuspendTimerTicks(bool suspended);
// Queues a tick of the window's timer id as a real one would: FALSE when the timer does not exist
// or a tick of it is already waiting.
BOOL AfxQueueTimerTick(CWnd* wnd, UINT_PTR id);

// Called after each sndPlaySound and MessageBeep; an empty function removes the observer.
void AfxSetSoundObserver(std::function<void(const SoundCall&)> observer);

// Called by each MessageBox after the box is drawn and shown, before its loop waits for input.
void AfxSetMessageBoxObserver(std::function<void(const MessageBoxView&)> observer);

// A key as SDL reports it: its symbol and its physical key.
struct TestKey {
    std::int32_t keycode;
    std::int32_t scancode;
};
TestKey TestLetterKey(char letter);     // 'a' to 'z' on a layout where the key shows that letter
TestKey TestDigitRowKey(int digit);     // main-keyboard digit row, unshifted on a US layout
TestKey TestKeypadDigitKey(int digit);  // numeric keypad
enum class TestNamedKey {
    Return,
    KeypadEnter,
    Escape,
    Backspace,
    Space,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    LeftShift
};
TestKey TestKeyNamed(TestNamedKey key);

// Modifier keys held during a key press, combined with |.
enum class TestModifiers : std::uint16_t {
    None = 0,
    LeftShift = 1 << 0,
    LeftCtrl = 1 << 1,
    LeftAlt = 1 << 2,
    RightAlt = 1 << 3,
    LeftSuper = 1 << 4,  // also the Meta and Windows keys
    CapsLock = 1 << 5,
    NumLock = 1 << 6,
};
constexpr TestModifiers operator|(TestModifiers a, TestModifiers b) {
    return static_cast<TestModifiers>(static_cast<std::uint16_t>(a) |
                                      static_cast<std::uint16_t>(b));
}

// Input events for the SDL window, at screen coordinates, handled by the next pump or loop.
void AfxPushMouseMove(int x, int y);
void AfxPushLeftButtonDown(int x, int y);
void AfxPushLeftButtonUp(int x, int y);
// repeat: SDL's flag for a key that repeats while held.
void AfxPushKeyDown(TestKey key, bool repeat = false,
                    TestModifiers modifiers = TestModifiers::None);
void AfxPushKeyUp(TestKey key);
// The X11 key event that SDL's X11 driver reports just before it translates it (and that it may
// translate into nothing), by X key code.
void AfxPushXKeyEvent(bool press, unsigned keycode);
void AfxPushWindowClose();
void AfxPushQuit();
void AfxPushExpose();
void AfxPushFocusGained();
