// The full-screen black main window and the creation of the centred board window.
#include "app/main_wnd.h"

#include "display/board_placement.h"
#include "platform/dc.h"
#include "resources/ids.h"

namespace {
constexpr UINT kBoardChildId = 1235;
}  // namespace

const MessageEntry CMainWnd::messageTable[] = {
    OnMessage<WM_PAINT, &CMainWnd::OnPaint>(),
    OnMessage<WM_SETFOCUS, &CMainWnd::OnSetFocus>(),
    OnMessage<WM_SIZE, &CMainWnd::OnSize>(),
};

CMainWnd::CMainWnd() = default;
CMainWnd::~CMainWnd() = default;

MessageTable CMainWnd::GetMessageMap() const {
    return messageTable;
}

void CMainWnd::PostNcDestroy() {
    CWnd::PostNcDestroy();
    // Must stay the last statement, as no member may be touched after it; it also requires an
    // object made with new, whose unique_ptr InitInstance has already released.
    delete this;  // the main window object lives exactly as long as its window
}

int CMainWnd::CreateBoardWindow() {
    CRect mainRect;
    GetWindowRect(&mainRect);
    // Only the size is passed on, because a child window's position counts from its parent's
    // client area, not from the screen.
    const CRect rect = tolvane::CenteredBoardRect(mainRect.Width(), mainRect.Height());
    const char* boardClass =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(kDartCursorId), nullptr, nullptr);
    board.Create(boardClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, this, kBoardChildId);
    // Needs the window created above, since it starts the blink timer on it.
    board.InitBoard();
    board.ShowWindow(SW_SHOWNORMAL);
    board.SetFocus();
    return 1;
}

void CMainWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client.left, client.top, client.Width(), client.Height(), RGB(0, 0, 0));
}

void CMainWnd::OnSetFocus(CWnd* /*oldWnd*/) {
    // Focus can arrive before CreateBoardWindow has run, as InitInstance shows this window first;
    // the keyboard focus then stays here.
    if (board.HasWindow() && board.IsWindowVisible())
        board.SetFocus();
}

void CMainWnd::OnSize(UINT /*type*/, int cx, int cy) {
    // A size message may likewise precede the board's creation, which computes the same centred
    // rectangle itself.
    if (board.HasWindow())
        board.MoveWindow(tolvane::CenteredBoardRect(cx, cy));
}
