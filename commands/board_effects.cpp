// Carries out the commands' effects through the display and the platform.
#include "commands/board_effects.h"

#include "commands/click_sound.h"
#include "platform/app.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace tolvane {

// Keeps a reference to the view, not a copy, so the view must outlive this object.
BoardEffects::BoardEffects(const PanelView& boardPanel) : panel(boardPanel) {}

void BoardEffects::PlayClick() {
    // The qualifier picks the free function; a bare PlayClick() would find this member and call
    // itself without end. Its result is dropped, so a missing sound does not stop the command.
    tolvane::PlayClick();
}

void BoardEffects::RedrawPanel() {
    tolvane::RedrawPanel(panel);
}

void BoardEffects::ShowWinner(Side winner) {
    const char* text = winner == Side::Left ? "Player left wins" : "Player right wins";
    panel.board.MessageBox(text, "We've got winner", MB_OK);
}

void BoardEffects::Beep() {
    ::MessageBeep(0);
}

void BoardEffects::RequestClose() {
    // Posted rather than sent, so the close waits in the queue instead of running inside the
    // current handler.
    PostMessage(AfxGetApp()->m_pMainWnd, WM_CLOSE, 0, 0);
}

void BoardEffects::DefaultProcessing() {
    panel.board.Default();
}

}  // namespace tolvane
