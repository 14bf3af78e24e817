// The board window's handlers: a paint, a pointer move and a blink tick go to the display; a
// click and a key go to the commands, which carry out their effects downwards.
#include "app/board_wnd.h"

#include "display/board_paint.h"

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

CBoardWnd::CBoardWnd() : labelTextColor(RGB(255, 255, 0)), labelBackColor(RGB(128, 0, 128)) {}

CBoardWnd::~CBoardWnd() = default;

MessageTable CBoardWnd::GetMessageMap() const {
    return messageTable;
}

void CBoardWnd::PostNcDestroy() {
    CWnd::PostNcDestroy();
}

void CBoardWnd::InitBoard() {
    tolvane::LoadGlyphs(glyphSet);
    blinkPhase = 1;
    commands.StartMatch();
    SetTimer(kBlinkTimerId, kBlinkIntervalMs, nullptr);
}

void CBoardWnd::OnPaint() {
    tolvane::PaintBoard(panel);
}

void CBoardWnd::OnMouseMove(UINT /*flags*/, CPoint point) {
    tolvane::ShowPointerLabel(*this, point, labelTextColor, labelBackColor);
    Default();
}

void CBoardWnd::OnLButtonDown(UINT /*flags*/, CPoint point) {
    commands.HandleClick(point);
}

void CBoardWnd::OnTimer(UINT_PTR /*id*/) {
    blinkPhase = blinkPhase == 0 ? 1 : 0;
    tolvane::RedrawPanel(panel);
    Default();
}

void CBoardWnd::OnKeyDown(UINT key, UINT /*repeatCount*/, UINT /*flags*/) {
    commands.HandleKey(key);
}
