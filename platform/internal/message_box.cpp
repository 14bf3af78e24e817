// The modal message box: a caption bar, the text and one OK button in the default font, centred on
// the screen. Its nested loop keeps timer ticks and paint requests going for the windows behind it
// (whose drawing is kept off the box) and swallows all other input, so nothing typed or clicked
// while it is open acts afterwards. Close requests wait until the box has closed; a termination
// signal dismisses it at once.
#include "platform/internal/message_box.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/internal/dispatch.h"
#include "platform/internal/drawing.h"
#include "platform/internal/events.h"
#include "platform/internal/key_map.h"
#include "platform/internal/rect_math.h"
#include "platform/internal/session.h"

namespace tolvane::platform {
namespace {

// RunMessageBox splits the text, computes one fixed layout, draws it and then loops: paint the
// windows behind, redraw the box if asked, present, wait, and give the event to BoxInput. The
// session carries what outlives a single step: the rectangle of the open box, the key that closed
// it and the posted close requests. The layout is not recomputed while the box is open, so
// drawing, hit tests and the final invalidation agree on the same rectangles.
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

// The result has at least one line: empty text gives one empty line, and "a\n" gives "a" and an
// empty line. The last piece passes npos as its length, which takes the rest of the text.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

struct BoxLayout {
    CRect box;
    CRect caption;
    CRect okButton;
    int textTop = 0;
    int lineHeight = 0;
};

// Lines are not wrapped; the widest of them, the caption or the minimum sets the width. With font
// height and line skip both 16, two lines need 1 + 22 + 16 + 32 + 16 + 23 + 16 + 1 = 127 pixels,
// and on a 480-pixel screen the top is (480 - 127) / 2 = 176.
BoxLayout Arrange(const RasterFont& font, const std::vector<std::string>& lines,
                  const std::string& caption, const CRect& screen) {
    BoxLayout layout;
    layout.lineHeight = font.LineSkip();
    int width =
        std::max({kMinimumWidth, font.Width(caption) + 2 * kPadding, kButtonWidth + 2 * kPadding});
    for (const std::string& line : lines)
        width = std::max(width, font.Width(line) + 2 * kPadding);
    const int captionHeight = font.Height() + 2 * kCaptionPadding;
    const int textHeight = static_cast<int>(lines.size()) * layout.lineHeight;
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

// The surface is fetched on each call because a size change may have replaced it. Nothing is
// excluded from the target: the session's box rectangle is this very area. Later fills cover
// earlier ones, so their order makes the picture.
void DrawBox(Session& session, const RasterFont& font, const BoxLayout& layout,
             const std::vector<std::string>& lines, const std::string& caption) {
    SDL_Surface* surface = session.video.Surface();
    const DrawTarget target{session.video, surface, session.video.SurfaceRect(), std::nullopt};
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
                 {centre, layout.textTop + static_cast<int>(i) * layout.lineHeight},
                 TA_CENTER | TA_TOP, kText, kFace);
    }
    const CRect& ok = layout.okButton;
    FillRect(target, ok, kFrame);
    // The bevel is what the next fills leave uncovered: one highlight pixel along the left and
    // top, one shadow pixel along the right and bottom, inside the black frame.
    FillRect(target, {ok.left + 1, ok.top + 1, ok.right - 1, ok.bottom - 1}, kHighlight);
    FillRect(target, {ok.left + 2, ok.top + 2, ok.right - 1, ok.bottom - 1}, kShadow);
    FillRect(target, {ok.left + 2, ok.top + 2, ok.right - 2, ok.bottom - 2}, kFace);
    DrawText(target, font, "OK",
             {ok.left + ok.Width() / 2, ok.top + (ok.Height() - font.Height()) / 2},
             TA_CENTER | TA_TOP, kText, kFace);
}

// Uses the same translation as the main loop, so keypad Enter closes the box too, while Alt+Space
// does not.
bool ClosesBox(const SDL_KeyboardEvent& key) {
    if (IsSystemKey(key.keysym.mod))
        return false;
    const UINT vk = VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
    return vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE;
}

// The box's own handling of one event; true when it closes the box.
class BoxInput {
  public:
    BoxInput(Session& session, const BoxLayout& layout) : session_(session), layout_(layout) {}

    bool Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_KEYDOWN:
                if (!ClosesBox(event.key))
                    return false;
                // HandleEvent drops the auto-repeats of this key until it is released or pressed
                // anew. Without that, holding Return to close the box would go on to act in the
                // focus window.
                session_.heldBoxKey = event.key.keysym.scancode;
                return true;
            case SDL_MOUSEBUTTONDOWN:
                // A left press elsewhere clears the flag, so dragging onto OK from outside does
                // not count as a click.
                if (event.button.button == SDL_BUTTON_LEFT)
                    pressedOnOk_ = OnOk(event.button);
                return false;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT)
                    return false;
                // The flag is cleared on every left release, even one outside the button; the box
                // closes only if press and release were both on OK.
                return std::exchange(pressedOnOk_, false) && OnOk(event.button);
            case SDL_QUIT:
                // This only queues WM_CLOSE. The box's loop does not call DeliverPostedMessage, so
                // the request stays in the queue meanwhile.
                PostCloseRequest(session_);
                return false;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event.window);
                return false;
            default:
                if (event.type == session_.video.EventType() && event.type != 0 &&
                    event.user.code == Timers::kTickCode) {
                    // The tick is dispatched from inside the box's loop, so a window's timer
                    // handler can run, and even open another box, before this call returns. A tick
                    // that TakeTick does not confirm is dropped.
                    if (const auto tick = session_.timers.TakeTick(event.user)) {
                        DispatchTo(session_, tick->window, WM_TIMER, tick->id, 0);
                    }
                }
                return false;
        }
    }

    bool NeedsRedraw() { return std::exchange(redraw_, false); }

  private:
    bool OnOk(const SDL_MouseButtonEvent& button) const {
        return Contains(layout_.okButton, CPoint{button.x, button.y});
    }

    void HandleWindowEvent(const SDL_WindowEvent& event) {
        if (event.windowID != session_.video.WindowId())
            return;
        if (event.event == SDL_WINDOWEVENT_CLOSE)
            PostCloseRequest(session_);
        // The video object must learn of the new size before the repaint requested below draws on
        // its surface.
        if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            session_.video.SurfaceChanged();
        if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            session_.tree.InvalidateAll();
            // The windows behind are repainted as well, so the box is drawn again after them in
            // the next round of the loop.
            redraw_ = true;
        }
    }

    Session& session_;
    // Held by reference: the layout must outlive this object, as it does in RunMessageBox, where
    // it is declared first.
    const BoxLayout& layout_;
    bool pressedOnOk_ = false;
    bool redraw_ = false;
};

}  // namespace

// Returns 0 only when the box could not be shown. Once shown it returns IDOK, even if a signal, a
// lost surface or a failed wait ended it.
int RunMessageBox(Session& session, std::string_view text, std::string_view caption) {
    std::string error;
    const RasterFont* defaultFont = session.video.DefaultFont(&error);
    if (!session.video.Surface() || !defaultFont) {
        session.Fail(defaultFont ? "MessageBox: there is no window to show it on" : error);
        return 0;
    }
    const RasterFont& font = *defaultFont;
    const std::vector<std::string> lines = SplitLines(text);
    const std::string captionText(caption);
    const BoxLayout layout = Arrange(font, lines, captionText, session.video.SurfaceRect());
    // Boxes can nest through a timer handler, so the outer rectangle is kept and put back at the
    // end. The new one is set before any paint request is delivered below.
    const std::optional<CRect> outerBox = session.messageBox;
    session.messageBox = layout.box;

    DrawBox(session, font, layout, lines, captionText);
    session.video.Present();
    if (session.testHooks.messageBox) {
        // Called with the box already presented and before the first wait. The layout is in
        // surface coordinates, so the screen origin is added.
        session.testHooks.messageBox(
            {caption, text,
             Offset(layout.box, session.video.ScreenOrigin().x, session.video.ScreenOrigin().y),
             Offset(layout.okButton, session.video.ScreenOrigin().x,
                    session.video.ScreenOrigin().y)});
    }

    BoxInput input(session, layout);
    bool closed = false;
    // The message loop turns a pending signal into the close request once the box is gone.
    while (!closed && session.video.Surface() && !session.signals.Pending()) {
        // Paints come before the redraw and the present before the wait, so whatever the last
        // event changed is visible while the loop sleeps.
        DeliverPaints(session);
        if (input.NeedsRedraw())
            DrawBox(session, font, layout, lines, captionText);
        session.video.Present();
        SDL_Event event;
        if (!WaitForEvent(session, event))
            break;
        closed = input.Handle(event);
    }

    // The rectangle is restored first, so the repaint of the uncovered area is no longer kept off
    // it.
    session.messageBox = outerBox;
    if (const std::uint32_t top = session.tree.TopLevel())
        session.tree.Invalidate(top, layout.box);
    return IDOK;
}

}  // namespace tolvane::platform
