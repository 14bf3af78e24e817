// What a left click and each key do on the board. Each command is written out with its effects
// in their order: the snapshot before any change, the click before the change, the winner's box
// before the new leg, the redraw last. The match returns what happened; the commands decide what
// follows.
#pragma once

#include <cstdint>

#include "commands/command_effects.h"
#include "platform/types.h"
#include "rules/match.h"

namespace tolvane {

class BoardCommands {
  public:
    BoardCommands(Match& boardMatch, CommandEffects& boardEffects);

    // WM_LBUTTONDOWN at a position of the board window's client area: a command area runs its
    // command, anywhere else registers a dart.
    void HandleClick(CPoint position);
    // WM_KEYDOWN, each repeat too; only the virtual-key code is examined.
    void HandleKey(UINT key);

    // The first leg of the board initialisation.
    void StartMatch();
    // The commands. TypeDigit takes 0 to 9 and ignores any other value without a sound.
    void NewLeg();
    void Oops();
    void ThrowDart(DartCode code);
    void TypeDigit(std::int32_t digit);
    void CommitTypedTotal();
    void Exit();

  private:
    Match& match;
    CommandEffects& effects;
};

}  // namespace tolvane
