// The match of one board: the leg record, the turn engine, typed totals and the undo history.
// Each operation changes the match and returns what happened. None of them draws, sounds or
// announces anything: what follows an outcome is the commands' to decide.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/dart_code.h"
#include "rules/match_state.h"

namespace tolvane {

// A dart is applied (a bust included) or finishes the leg for its thrower.
enum class DartOutcome { Applied, Won };
// A digit is appended to the number typed, or refused: past 180, or no digit at all.
enum class DigitOutcome { Applied, Refused };
// Enter finds no total typed, applies the total (a bust included), or finishes the leg with it.
enum class CommitOutcome { NothingTyped, Applied, Won };
enum class UndoOutcome { Restored, NothingToUndo };

class Match {
  public:
    // The match part of the board initialisation: no darts, the left player starts the first leg.
    void InitMatch();
    // Starts a leg with the other starting player and empties the history.
    void NewLeg();

    // Appends a copy of the record to the history.
    void PushSnapshot();
    // Restores the newest snapshot and reloads the dart variables from the slots of the side to
    // throw (so they may hold advice, which counts as no dart thrown).
    UndoOutcome Undo();

    // A dart clicked on the board: drops a number being typed, goes into the first dart variable
    // that holds no thrown dart and is registered for the side to throw.
    DartOutcome ThrowDart(DartCode code);

    // One digit (0 to 9) of a typed turn total. A digit that would make the number greater than
    // 180 is refused by Undo: the caller records a snapshot before each digit, and the refusal
    // restores it. Any other value is refused without a change.
    DigitOutcome TypeDigit(std::int32_t digit);
    // Applies the typed total to the thrower's score and passes the turn; changes nothing unless a
    // total is being typed.
    CommitOutcome CommitTypedTotal();

    const MatchState& State() const { return state; }
    bool IsTypingTotal() const { return state.typingTotal != 0; }
    // dart1, dart2, dart3 of the current turn of the side to throw.
    std::array<DartCode, 3> Darts() const { return {dart1, dart2, dart3}; }
    Side NextLegStarter() const { return nextLegStarter != 0 ? Side::Left : Side::Right; }
    // The snapshots, oldest first.
    std::span<const MatchState> History() const { return history; }
    std::size_t HistorySize() const { return history.size(); }

  private:
    // Applies dart n (1 to 3, already stored in its dart variable) for a side, or with n = 0 only
    // brings the side's turn total and the advice up to date. Won when that side's score is 0.
    DartOutcome RegisterDart(Side side, std::int32_t n);
    void PlaceAdvice(std::int32_t dartsThrown);
    std::int32_t& ScoreOf(Side side);
    std::int32_t& TurnTotalOf(Side side);
    std::span<DartCode, 3> SlotsOf(Side side);

    MatchState state{};
    DartCode dart1 = kNoDart, dart2 = kNoDart, dart3 = kNoDart;
    std::int32_t nextLegStarter = 0;  // 1 when the left player starts the next leg
    std::vector<MatchState> history;  // oldest first
};

}  // namespace tolvane
