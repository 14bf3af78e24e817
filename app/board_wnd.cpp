// The board window's handlers: each message goes to the display or the commands; the match calls
// back through MatchEvents for the click, the redraw, the winner's box and the beep.
#include "app/board_wnd.h"

#include "commands/commands.h"
#include "display/board_paint.h"
#include "platform/sound.h"

namespace {
constexpr UINT_PTR kBlinkTimerId = 1;
constexpr UINT kBlinkIntervalMs = 333;
}  // namespace

const MessageEntry CBoardWnd::messageTable[] = {
    OnMessage<WM_PAINT, &CBoardWnd::OnPaint>(),
    OnMessage<WM_MOUSEMOVE, &CBoardWnd::OnMouseMove>(),
    OnMessage<WM_LBUTTONDOWN, &CBoardWnd::OnLButtonDown>(),
    OnMessage<WM_TIMER, &CBoardWnd::OnTimer>(),
    OnMessage<WM_KEYDOWN, &CBoardWnd::OnKeyDown>(),
};

CBoardWnd::CBoardWnd()
    : labelTextColor(RGB(255, 255, 0)), labelBackColor(RGB(128, 0, 128)), match(*this) {}

CBoardWnd::~CBoardWnd() = default;

MessageTable CBoardWnd::GetMessageMap() const { return messageTable; }

void CBoardWnd::PostNcDestroy() { CWnd::PostNcDestroy(); }

void CBoardWnd::InitBoard() {
    LoadGlyphs(glyphSet);
    blinkPhase = 1;
    match.InitMatch();
    SetTimer(kBlinkTimerId, kBlinkIntervalMs, nullptr);
}

PanelView CBoardWnd::View() { return {*this, glyphSet, match.state, blinkPhase}; }

void CBoardWnd::OnPaint() { PaintBoard(View()); }

void CBoardWnd::OnMouseMove(UINT /*flags*/, CPoint point) {
    ShowPointerLabel(*this, point, labelTextColor, labelBackColor);
    Default();
}

void CBoardWnd::OnLButtonDown(UINT flags, CPoint point) { HandleClick(*this, match, flags, point); }

void CBoardWnd::OnTimer(UINT_PTR /*id*/) {
    blinkPhase = blinkPhase == 0 ? 1 : 0;
    ::RedrawPanel(View());
    Default();
}

void CBoardWnd::OnKeyDown(UINT key, UINT repeatCount, UINT flags) {
    HandleKey(*this, match, key, repeatCount, flags);
}

void CBoardWnd::PlayClick() { ::PlayClick(); }

void CBoardWnd::RedrawPanel() { ::RedrawPanel(View()); }

void CBoardWnd::ShowWinner(const char* text, const char* caption) {
    MessageBox(text, caption, MB_OK);
}

void CBoardWnd::MessageBeep(unsigned type) { ::MessageBeep(type); }
