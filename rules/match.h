// The match of one board: the leg record, the turn engine, typed totals and the undo history.
// It never draws or sounds by itself; every such call goes out through MatchEvents.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "rules/dart_code.h"
#include "rules/match_events.h"

// The record of the running leg and the unit of the undo history; it is copied whole only.
struct MatchState {
    std::int32_t leftScore, rightScore, leftTurnTotal, rightTurnTotal;
    std::array<DartCode, 7> dartSlots;  // [0] unused, 1-3 left, 4-6 right
    std::int32_t leftToThrow, typingTotal;
    friend bool operator==(const MatchState&, const MatchState&) = default;
};
static_assert(sizeof(MatchState) == 13 * 4, "MatchState is thirteen 32-bit values");
static_assert(std::is_standard_layout_v<MatchState>);

class Match {
  public:
    explicit Match(MatchEvents& matchEvents);

    // The match part of the board initialisation: no darts, the left player starts the first leg.
    void InitMatch();

    // Applies dart n (1 to 3) of the turn for a side (non-zero: left), or with n = 0 only brings
    // the turn total and the advice up to date. Returns 1 when that side's score is 0 afterwards.
    // Any other n is refused: nothing changes and the result is 0.
    std::int32_t RegisterDart(std::int32_t side, std::int32_t n);

    // Starts a leg with the other starting player, empties the history and redraws the panel.
    void NewLeg();

    void PushSnapshot();
    // Restores the newest snapshot and reloads the darts of the side to throw; beeps when empty.
    void Undo();

    // One digit (0 to 9) of a typed turn total; other values are ignored without a sound.
    void TypeDigit(std::int32_t digit);
    // Applies the typed total and passes the turn; does nothing unless a total is being typed.
    void CommitTypedTotal();

    // A dart clicked on the board: recorded, acknowledged, registered, announced when it wins.
    void ThrowDart(DartCode code);
    // The Oops command.
    void Oops();

    std::size_t HistorySize() const;

    MatchState state{};
    DartCode dart1 = 0, dart2 = 0, dart3 = 0;
    std::int32_t nextLegStarter = 0;

  private:
    std::int32_t& ScoreOf(std::int32_t side);
    std::int32_t& TurnTotalOf(std::int32_t side);
    std::span<DartCode, 3> SlotsOf(std::int32_t side);
    void PlaceAdvice(std::int32_t dartsThrown);
    void AnnounceWinnerAndStartNewLeg(std::int32_t side);

    MatchEvents& events;
    std::vector<MatchState> history;  // oldest first
};
