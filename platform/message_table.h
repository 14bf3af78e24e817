// Static message tables: one entry per handled message id, adapting each member handler to the
// message's parameters. Messages without an entry go to the window's default processing.
#pragma once

#include <span>
#include <type_traits>

#include "platform/types.h"

class CWnd;

struct MessageEntry {
    UINT message;
    void (*dispatch)(CWnd&, WPARAM, LPARAM);
};
using MessageTable = std::span<const MessageEntry>;

namespace tolvane::platform {

// The window named by the wParam of WM_SETFOCUS or WM_KILLFOCUS, or null when there is none.
CWnd* WindowFromMessageParam(WPARAM wParam);

// The class of a member handler, for decltype only.
template <typename C, typename... Args>
C* HandlerClass(void (C::*)(Args...));

template <UINT>
inline constexpr bool kUnsupportedMessage = false;

}  // namespace tolvane::platform

// Binds message Msg to the member function Handler, with the classic handler signature:
//   WM_PAINT                      void T::OnPaint()
//   WM_SIZE                       void T::OnSize(UINT type, int cx, int cy)  (the client size)
//   WM_SETFOCUS                   void T::OnSetFocus(CWnd* oldWnd)
//   WM_MOUSEMOVE, WM_LBUTTONDOWN  void T::On...(UINT flags, CPoint point)  (flags is always 0)
//   WM_TIMER                      void T::OnTimer(UINT_PTR id)
//   WM_KEYDOWN                    void T::OnKeyDown(UINT key, UINT repeat, UINT flags)
// A message without a signature here can still have an entry, written out as a MessageEntry.
template <UINT Msg, auto Handler>
constexpr MessageEntry OnMessage() {
    using Owner = std::remove_pointer_t<decltype(tolvane::platform::HandlerClass(Handler))>;
    static_assert(std::is_base_of_v<CWnd, Owner>, "a message handler must be a member of a window");
    return {Msg, [](CWnd& wnd, WPARAM wParam, LPARAM lParam) {
                Owner& self = static_cast<Owner&>(wnd);
                namespace p = tolvane::platform;
                if constexpr (Msg == WM_PAINT) {
                    (self.*Handler)();
                } else if constexpr (Msg == WM_SIZE) {
                    const auto size = static_cast<std::uint32_t>(lParam);
                    (self.*Handler)(static_cast<UINT>(wParam), static_cast<int>(size & 0xFFFFu),
                                    static_cast<int>(size >> 16));
                } else if constexpr (Msg == WM_SETFOCUS) {
                    (self.*Handler)(p::WindowFromMessageParam(wParam));
                } else if constexpr (Msg == WM_MOUSEMOVE || Msg == WM_LBUTTONDOWN) {
                    (self.*Handler)(static_cast<UINT>(wParam), p::UnpackPoint(lParam));
                } else if constexpr (Msg == WM_TIMER) {
                    (self.*Handler)(static_cast<UINT_PTR>(wParam));
                } else if constexpr (Msg == WM_KEYDOWN) {
                    const auto data = static_cast<std::uint32_t>(lParam);
                    (self.*Handler)(static_cast<UINT>(wParam), data & 0xFFFFu, data >> 16);
                } else {
                    static_assert(p::kUnsupportedMessage<Msg>,
                                  "no handler signature for this message");
                }
            }};
}
