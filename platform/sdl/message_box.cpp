// The modal message box: a caption bar, the text and one OK button in the default font, centred on
// the screen, closed by a fresh press of Return, Escape or Space or a click on OK. Its nested loop
// keeps timer ticks and paint requests going for the windows behind it (whose drawing is kept off
// the box) and swallows all other input, so nothing typed or clicked while it is open acts
// afterwards. A close request from the window manager or a termination signal dismisses it at once,
// and the program then ends as through Exit.
#include "platform/sdl/message_box.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/drawing.h"
#include "platform/sdl/events.h"
#include "platform/sdl/rect_math.h"
#include "platform/sdl/session.h"

namespace tolvane::platform {
namespace {

constexpr int kPadding = 16;
constexpr int kCaptionPadding = 3;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kMinimumWidth = 180;
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kCaptionBar = RGB(0, 0, 128);
constexpr COLORREF kCaptionText = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kFrame = RGB(0, 0, 0);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

struct BoxLayout {
    CRect box;
    CRect caption;
    CRect okButton;
    int textTop = 0;
};

BoxLayout Arrange(const RasterFont& font, const std::vector<std::string>& lines,
                  std::string_view caption, const CRect& screen) {
    BoxLayout layout;
    int width =
        std::max({kMinimumWidth, font.Width(caption) + 2 * kPadding, kButtonWidth + 2 * kPadding});
    for (const std::string& line : lines)
        width = std::max(width, font.Width(line) + 2 * kPadding);
    const int captionHeight = font.Height() + 2 * kCaptionPadding;
    const int textHeight = static_cast<int>(lines.size()) * font.LineSkip();
    const int height =
        1 + captionHeight + kPadding + textHeight + kPadding + kButtonHeight + kPadding + 1;
    const int left = screen.left + (screen.Width() - width) / 2;
    const int top = screen.top + (screen.Height() - height) / 2;
    layout.box = RectAt(left, top, width, height);
    layout.caption = RectAt(left + 1, top + 1, width - 2, captionHeight);
    layout.textTop = layout.caption.bottom + kPadding;
    layout.okButton = RectAt(left + (width - kButtonWidth) / 2,
                             layout.textTop + textHeight + kPadding, kButtonWidth, kButtonHeight);
    return layout;
}

void DrawBox(Session& session, const RasterFont& font, const BoxLayout& layout,
             const std::vector<std::string>& lines, std::string_view caption) {
    const DrawTarget target{session.video.WindowCanvas(), session.video.SurfaceRect(),
                            std::nullopt};
    const CRect& box = layout.box;
    FillRect(target, box, kFrame);
    FillRect(target, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, kFace);
    FillRect(target, layout.caption, kCaptionBar);
    DrawText(target, font, caption,
             {layout.caption.left + kCaptionPadding + 2, layout.caption.top + kCaptionPadding},
             TA_LEFT | TA_TOP, kCaptionText, kCaptionBar);
    const int centre = box.left + box.Width() / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DrawText(target, font, lines[i],
                 {centre, layout.textTop + static_cast<int>(i) * font.LineSkip()},
                 TA_CENTER | TA_TOP, kText, kFace);
    }
    const CRect& ok = layout.okButton;
    FillRect(target, ok, kFrame);
    FillRect(target, {ok.left + 1, ok.top + 1, ok.right - 1, ok.bottom - 1}, kHighlight);
    FillRect(target, {ok.left + 2, ok.top + 2, ok.right - 1, ok.bottom - 1}, kShadow);
    FillRect(target, {ok.left + 2, ok.top + 2, ok.right - 2, ok.bottom - 2}, kFace);
    DrawText(target, font, "OK",
             {ok.left + ok.Width() / 2, ok.top + (ok.Height() - font.Height()) / 2},
             TA_CENTER | TA_TOP, kText, kFace);
}

// A fresh press of Return, Escape or Space, or a click on OK (pressed and released on it), closes
// the box. Never a key's auto-repeats: a total typed with Return held would otherwise close the
// box it opened at once, before anyone has seen who won.
std::function<bool(const WindowInput&)> CloseRule(const CRect& okButton) {
    return [okButton, pressedOnOk = false](const WindowInput& input) mutable {
        switch (input.message) {
            case WM_KEYDOWN: {
                const bool repeat = ((static_cast<UINT>(input.lParam) >> 16) & kKeyFlagRepeat) != 0;
                return !repeat && (input.wParam == VK_RETURN || input.wParam == VK_ESCAPE ||
                                   input.wParam == VK_SPACE);
            }
            case WM_LBUTTONDOWN:
                pressedOnOk = Contains(okButton, input.point);
                return false;
            case WM_LBUTTONUP:
                return std::exchange(pressedOnOk, false) && Contains(okButton, input.point);
            default:
                return false;
        }
    };
}

}  // namespace

int RunMessageBox(Session& session, std::string_view text, std::string_view caption) {
    std::string error;
    const RasterFont* defaultFont = session.video.DefaultFont(&error);
    if (!session.video.Surface() || !defaultFont) {
        session.Fail(defaultFont ? "MessageBox: there is no window to show it on" : error);
        return 0;
    }
    const RasterFont& font = *defaultFont;
    const std::vector<std::string> lines = SplitLines(text);
    const BoxLayout layout = Arrange(font, lines, caption, session.video.SurfaceRect());
    const std::optional<CRect> outerBox = session.messageBox;
    session.messageBox = layout.box;

    DrawBox(session, font, layout, lines, caption);
    session.video.Present();
    if (session.messageBoxObserver) {
        const CPoint origin = session.video.ScreenOrigin();
        session.messageBoxObserver({caption, text, Offset(layout.box, origin.x, origin.y),
                                    Offset(layout.okButton, origin.x, origin.y)});
    }

    RunModalLoop(session, layout.box, CloseRule(layout.okButton),
                 [&] { DrawBox(session, font, layout, lines, caption); });

    session.messageBox = outerBox;
    if (const std::uint32_t top = session.tree.TopLevel())
        session.tree.Invalidate(top, layout.box);
    return IDOK;
}

}  // namespace tolvane::platform
