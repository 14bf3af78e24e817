// The commands of the board, each read top to bottom in the order its effects happen.
#include "commands/commands.h"

#include "geometry/board_segments.h"
#include "geometry/command_areas.h"

namespace tolvane {
namespace {

constexpr UINT kKeyN = 'N', kKeyE = 'E', kKeyO = 'O';

}  // namespace

BoardCommands::BoardCommands(Match& boardMatch, CommandEffects& boardEffects)
    : match(boardMatch), effects(boardEffects) {}

void BoardCommands::HandleClick(CPoint position) {
    switch (FindCommandArea(position.x, position.y)) {
        case CommandArea::NewLegArea:
            NewLeg();
            effects.DefaultProcessing();
            return;
        case CommandArea::OopsArea:
            Oops();
            effects.DefaultProcessing();
            return;
        case CommandArea::ExitArea:
            effects.DefaultProcessing();
            Exit();
            return;
        case CommandArea::NoArea:
            break;
    }
    // A click is never refused: off the board it is a miss. The dart path has no default
    // processing.
    const HitResult hit = HitTest(position.x, position.y);
    ThrowDart(MakeDartCode(hit.ringKind, hit.number));
}

void BoardCommands::HandleKey(UINT key) {
    if (key == kKeyN) {
        NewLeg();
    } else if (key == kKeyE) {
        Exit();
    } else if (key == kKeyO || key == VK_ESCAPE || key == VK_BACK) {
        Oops();
    } else if (key == VK_RETURN) {
        CommitTypedTotal();
    } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        TypeDigit(static_cast<std::int32_t>(key - VK_NUMPAD0));
    } else if (key >= '0' && key <= '9') {
        TypeDigit(static_cast<std::int32_t>(key - '0'));
    }
    effects.DefaultProcessing();
}

void BoardCommands::StartMatch() {
    match.InitMatch();
    effects.RedrawPanel();
}

// Takes no snapshot: the new leg empties the history, so it cannot be undone. No sound.
void BoardCommands::NewLeg() {
    match.NewLeg();
    effects.RedrawPanel();
}

void BoardCommands::Oops() {
    effects.PlayClick();
    if (match.Undo() == UndoOutcome::NothingToUndo) {
        effects.Beep();
    }
    effects.RedrawPanel();
}

void BoardCommands::ThrowDart(DartCode code) {
    match.PushSnapshot();
    effects.PlayClick();
    // Read before the dart: a winning third dart passes the turn to the other player.
    const Side thrower = SideToThrow(match.State());
    if (match.ThrowDart(code) == DartOutcome::Won) {
        // No redraw before the box: it stands over the panel as it was before the winning dart.
        effects.ShowWinner(thrower);
        NewLeg();
        return;
    }
    effects.RedrawPanel();
}

void BoardCommands::TypeDigit(std::int32_t digit) {
    if (digit < 0 || digit > 9) {
        return;
    }
    match.PushSnapshot();
    effects.PlayClick();
    // A digit past 180 is refused by restoring the snapshot above; the click has sounded.
    match.TypeDigit(digit);
    effects.RedrawPanel();
}

// With nothing typed, Enter does nothing at all: no snapshot, no click, no redraw.
void BoardCommands::CommitTypedTotal() {
    if (!match.IsTypingTotal()) {
        return;
    }
    match.PushSnapshot();
    effects.PlayClick();
    const Side thrower = SideToThrow(match.State());
    if (match.CommitTypedTotal() == CommitOutcome::Won) {
        effects.ShowWinner(thrower);
        NewLeg();
    }
    // The last step of every commit, after a win's new leg too.
    effects.RedrawPanel();
}

// No sound, no snapshot: the main window closes once this message has been handled.
void BoardCommands::Exit() {
    effects.RequestClose();
}

}  // namespace tolvane
