// The recording window's handlers and its message table.
#include "tests/platform/recording_window.h"

#include <algorithm>

#include "platform/dc.h"

namespace platform_test {
namespace {

// Messages that the platform sends and no window of the program binds have no handler signature
// in OnMessage; these entries are made by hand.
template <UINT Msg, void (RecordingWnd::*Handler)()>
constexpr MessageEntry WithoutParameters() {
    // The handler is a template argument, so the lambda captures nothing. The cast to RecordingWnd
    // is unchecked: such an entry belongs only in a table returned by a RecordingWnd.
    return {Msg, [](CWnd& wnd, WPARAM, LPARAM) { (static_cast<RecordingWnd&>(wnd).*Handler)(); }};
}

// WM_KILLFOCUS needs its own entry because its wParam names the window gaining the focus, which
// must be turned into a CWnd pointer first.
constexpr MessageEntry KillFocusEntry() {
    return {WM_KILLFOCUS, [](CWnd& wnd, WPARAM wParam, LPARAM) {
                static_cast<RecordingWnd&>(wnd).OnKillFocus(
                    tolvane::platform::WindowFromMessageParam(wParam));
            }};
}

// A handler logs nothing until it has an entry here. PostNcDestroy has none because it is a
// virtual override, not a message handler.
const MessageEntry kRecordingMessages[] = {
    OnMessage<WM_PAINT, &RecordingWnd::OnPaint>(),
    OnMessage<WM_SETFOCUS, &RecordingWnd::OnSetFocus>(),
    KillFocusEntry(),
    OnMessage<WM_MOUSEMOVE, &RecordingWnd::OnMouseMove>(),
    OnMessage<WM_LBUTTONDOWN, &RecordingWnd::OnLButtonDown>(),
    OnMessage<WM_TIMER, &RecordingWnd::OnTimer>(),
    OnMessage<WM_KEYDOWN, &RecordingWnd::OnKeyDown>(),
    WithoutParameters<WM_DESTROY, &RecordingWnd::OnDestroy>(),
    WithoutParameters<WM_NCDESTROY, &RecordingWnd::OnNcDestroy>(),
};

std::string At(CPoint p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

}  // namespace

// Compares whole entries, so the window's name must be included, as in "child WM_LBUTTONDOWN
// (9,9)".
bool Logged(const MessageLog& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

std::string Joined(const MessageLog& log) {
    std::string all;
    for (const std::string& entry : log)
        all += entry + "; ";
    return all;
}

MessageTable RecordingWnd::GetMessageMap() const {
    return kRecordingMessages;
}

std::string RecordingWnd::NameOf(CWnd* wnd) {
    // The cast gives null both for a null pointer and for another window class, so wnd itself is
    // tested first to tell "none" from "other".
    const auto* recording = dynamic_cast<RecordingWnd*>(wnd);
    return wnd == nullptr ? "none" : recording ? recording->Name() : "other";
}

void RecordingWnd::OnPaint() {
    Log("WM_PAINT");
    // No CPaintDC exists on this path; a hook that draws has to create its own.
    if (onPaint) {
        onPaint();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(0, 0, client.Width(), client.Height(), paintColor_);
}

void RecordingWnd::OnSetFocus(CWnd* oldWnd) {
    // Logged before the focus moves on, so that entries caused by SetFocus below come after this
    // one.
    Log("WM_SETFOCUS from " + NameOf(oldWnd));
    if (forwardFocusTo && forwardFocusTo->HasWindow() && forwardFocusTo->IsWindowVisible()) {
        forwardFocusTo->SetFocus();
    }
}

void RecordingWnd::OnKillFocus(CWnd* newWnd) {
    Log("WM_KILLFOCUS to " + NameOf(newWnd));
}

void RecordingWnd::OnMouseMove(UINT, CPoint point) {
    Log("WM_MOUSEMOVE " + At(point));
}

void RecordingWnd::OnLButtonDown(UINT, CPoint point) {
    Log("WM_LBUTTONDOWN " + At(point));
}

void RecordingWnd::OnTimer(UINT_PTR id) {
    Log("WM_TIMER " + std::to_string(id));
    if (onTimer)
        onTimer(id);
}

void RecordingWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // For example, key 78 with repeat 1 and bit 0x4000 set gives "WM_KEYDOWN 78 x1 repeated".
    Log("WM_KEYDOWN " + std::to_string(key) + " x" + std::to_string(repeat) +
        ((flags & 0x4000) ? " repeated" : ""));
}

void RecordingWnd::OnDestroy() {
    Log("WM_DESTROY");
}

void RecordingWnd::OnNcDestroy() {
    Log("WM_NCDESTROY");
}

// Does not delete the object, so a test can still query the window object after its window is
// gone.
void RecordingWnd::PostNcDestroy() {
    Log("PostNcDestroy");
}

}  // namespace platform_test
