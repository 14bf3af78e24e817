// The commands' effects on the running program: the click sound, the panel drawn onto the board
// window, the winner's message box with its texts, the beep, the close request to the
// application's main window and the board window's default processing.
#pragma once

#include "commands/command_effects.h"
#include "display/panel.h"

namespace tolvane {

class BoardEffects final : public CommandEffects {
  public:
    // The view's board window shows the box and does the default processing.
    explicit BoardEffects(const PanelView& boardPanel);

    void PlayClick() override;
    void RedrawPanel() override;
    void ShowWinner(Side winner) override;
    void Beep() override;
    void RequestClose() override;
    void DefaultProcessing() override;

  private:
    const PanelView& panel;
};

}  // namespace tolvane
