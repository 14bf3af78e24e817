// A window that writes every message it handles into a shared log, in words ("child WM_TIMER 7"),
// paints itself in one colour, and offers hooks for what a test wants a handler to do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace platform_test {

using MessageLog = std::vector<std::string>;

bool Logged(const MessageLog& log, const std::string& entry);
// The log on one line, for failure messages.
std::string Joined(const MessageLog& log);

class RecordingWnd : public CWnd {
  public:
    RecordingWnd(std::string name, MessageLog& log, COLORREF paintColor)
        : name_(std::move(name)), log_(log), paintColor_(paintColor) {}

    void OnPaint();
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnDestroy();
    void OnNcDestroy();

    const std::string& Name() const { return name_; }
    // Where this window passes the focus on to when it receives it (like the main window).
    CWnd* forwardFocusTo = nullptr;
    // Run at the end of the WM_TIMER handler.
    std::function<void(UINT_PTR)> onTimer;
    // Run by the WM_PAINT handler instead of filling the client area.
    std::function<void()> onPaint;
    COLORREF paintColor() const { return paintColor_; }

  protected:
    MessageTable GetMessageMap() const override;
    void PostNcDestroy() override;

  private:
    void Log(const std::string& entry) { log_.push_back(name_ + " " + entry); }
    static std::string NameOf(CWnd* wnd);

    std::string name_;
    MessageLog& log_;
    COLORREF paintColor_;
};

}  // namespace platform_test
