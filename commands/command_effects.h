// What the commands make happen outside the match: the click sound, the panel redraw, the winner's
// box, the beep, the close request and the platform's default processing. The commands call these
// in their fixed order; BoardEffects carries them out on the running board.
#pragma once

#include "rules/match_state.h"

namespace tolvane {

class CommandEffects {
  public:
    virtual ~CommandEffects() = default;
    // The acknowledgement click; returns when it has been heard.
    virtual void PlayClick() = 0;
    // Scores, dart slots and turn totals drawn from the record as it is now.
    virtual void RedrawPanel() = 0;
    // The modal box that names the winner of the leg; returns when it has been closed.
    virtual void ShowWinner(Side winner) = 0;
    // The alert for an Oops with nothing to undo.
    virtual void Beep() = 0;
    // Asks the main window to close, once the message being handled is done.
    virtual void RequestClose() = 0;
    // The platform's default processing of the message being handled.
    virtual void DefaultProcessing() = 0;
};

}  // namespace tolvane
