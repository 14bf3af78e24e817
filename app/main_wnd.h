// The main window: covers the screen, paints itself black, holds the board window and passes the
// keyboard focus on to it. It deletes itself once its window is gone.
#pragma once

#include "app/board_wnd.h"
#include "platform/window.h"

class CMainWnd : public CWnd {
  public:
    CMainWnd();
    ~CMainWnd() override;

    // Creates, initialises, shows and focuses the board window; always 1.
    int CreateBoardWindow();

    CBoardWnd board;

  protected:
    MessageTable GetMessageMap() const override;
    void PostNcDestroy() override;

  private:
    static const MessageEntry messageTable[];

    void OnPaint();
    void OnSetFocus(CWnd* oldWnd);
    // The screen's size changed: the board is centred on it again.
    void OnSize(UINT type, int cx, int cy);
};
