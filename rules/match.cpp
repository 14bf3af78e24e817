// The turn engine of 501 double-out, typed turn totals, and the undo history of one leg.
#include "rules/match.h"

#include <algorithm>

#include "rules/checkout.h"

namespace tolvane {
namespace {

constexpr std::int32_t kStartingScore = 501;
constexpr std::int32_t kHighestTurnTotal = 180;

constexpr std::int32_t Flipped(std::int32_t flag) {
    return flag == 0 ? 1 : 0;
}

}  // namespace

void Match::InitMatch() {
    dart1 = dart2 = dart3 = kNoDart;
    nextLegStarter = 1;
    NewLeg();
}

std::int32_t& Match::ScoreOf(Side side) {
    return side == Side::Left ? state.leftScore : state.rightScore;
}

std::int32_t& Match::TurnTotalOf(Side side) {
    return side == Side::Left ? state.leftTurnTotal : state.rightTurnTotal;
}

std::span<DartCode, 3> Match::SlotsOf(Side side) {
    return std::span<DartCode, 3>(state.dartSlots.data() + FirstSlotOf(side), 3);
}

DartOutcome Match::RegisterDart(Side side, std::int32_t n) {
    std::int32_t score = ScoreOf(side);
    bool turnEnds = false;
    if (n > 0) {
        const std::array<DartCode, 3> darts{dart1, dart2, dart3};
        const DartCode dart = darts[n - 1];
        SlotsOf(side)[n - 1] = dart;
        score -= PointsOf(dart, 0, 0);
        const bool bust = score < 0 || score == 1 || (score == 0 && !IsFinishingDart(dart));
        if (bust) {
            // The earlier darts of the turn were subtracted already: back to the turn's start.
            score += PointsOf(darts[0], n >= 2 ? darts[1] : 0, n >= 3 ? darts[2] : 0);
        }
        turnEnds = bust || n == 3;
    }
    ScoreOf(side) = score;
    if (state.typingTotal == 0) {
        TurnTotalOf(side) = PointsOf(dart1, dart2, dart3);
    }
    std::int32_t dartsThrown = n;
    if (turnEnds) {
        dart1 = dart2 = dart3 = kNoDart;
        dartsThrown = 0;
        state.leftToThrow = Flipped(state.leftToThrow);
        // The thrower's own darts stay on show during the opponent's turn.
        const std::span<DartCode, 3> passed = SlotsOf(SideToThrow(state));
        std::fill(passed.begin(), passed.end(), kNoDart);
        TurnTotalOf(SideToThrow(state)) = 0;
    }
    PlaceAdvice(dartsThrown);
    return score == 0 ? DartOutcome::Won : DartOutcome::Applied;
}

void Match::PlaceAdvice(std::int32_t dartsThrown) {
    const Side thrower = SideToThrow(state);
    const CheckoutAdvice advice = LookUpCheckout(ScoreOf(thrower));
    const std::array<DartCode, 3> suggested{advice.first, advice.second, advice.third};
    const auto needed =
        std::count_if(suggested.begin(), suggested.end(), [](DartCode code) { return code != 0; });
    const std::span<DartCode, 3> slots = SlotsOf(thrower);
    std::replace_if(slots.begin(), slots.end(), IsAdvice, kNoDart);
    if (advice.first == 0 || dartsThrown + needed > 3) {
        return;
    }
    // The table's darts are contiguous from first, so the first `needed` of them are the advice.
    for (std::ptrdiff_t i = 0; i < needed; ++i) {
        slots[dartsThrown + i] = suggested[i] + kAdviceOffset;
    }
}

void Match::NewLeg() {
    state = MatchState{.leftScore = kStartingScore,
                       .rightScore = kStartingScore,
                       .leftTurnTotal = 0,
                       .rightTurnTotal = 0,
                       .dartSlots = {},
                       .leftToThrow = nextLegStarter,
                       .typingTotal = 0};
    nextLegStarter = Flipped(nextLegStarter);
    dart1 = dart2 = dart3 = kNoDart;
    history.clear();
}

void Match::PushSnapshot() {
    history.push_back(state);
}

UndoOutcome Match::Undo() {
    if (history.empty()) {
        return UndoOutcome::NothingToUndo;
    }
    state = history.back();
    history.pop_back();
    // The reloaded values may be advice or 0; both count as darts not thrown yet.
    const std::span<DartCode, 3> slots = SlotsOf(SideToThrow(state));
    dart1 = slots[0];
    dart2 = slots[1];
    dart3 = slots[2];
    return UndoOutcome::Restored;
}

DartOutcome Match::ThrowDart(DartCode code) {
    // Typing ends here, after the caller's snapshot, so that Oops brings a dropped number back.
    state.typingTotal = 0;
    const Side thrower = SideToThrow(state);
    std::int32_t n = 3;
    if (!IsThrownDart(dart1)) {
        dart1 = code;
        n = 1;
    } else if (!IsThrownDart(dart2)) {
        dart2 = code;
        n = 2;
    } else {
        dart3 = code;
    }
    return RegisterDart(thrower, n);
}

DigitOutcome Match::TypeDigit(std::int32_t digit) {
    if (digit < 0 || digit > 9) {
        return DigitOutcome::Refused;
    }
    const Side thrower = SideToThrow(state);
    std::int32_t& typed = TurnTotalOf(thrower);
    // The first digit of a turn gives back the darts clicked in it (any non-zero dart variable,
    // advice reloaded by an undo too). While typing, the dart variables hold no thrown darts, so
    // the number typed so far is kept.
    const bool givesBack = state.typingTotal == 0 && (dart1 != 0 || dart2 != 0 || dart3 != 0);
    const std::int32_t number = (givesBack ? 0 : typed) * 10 + digit;
    if (number > kHighestTurnTotal) {
        Undo();
        return DigitOutcome::Refused;
    }
    if (givesBack) {
        ScoreOf(thrower) += PointsOf(dart1, dart2, dart3);
        const std::span<DartCode, 3> given = SlotsOf(thrower);
        std::fill(given.begin(), given.end(), kNoDart);
    }
    dart1 = dart2 = dart3 = kNoDart;
    state.typingTotal = 1;
    typed = number;
    return DigitOutcome::Applied;
}

CommitOutcome Match::CommitTypedTotal() {
    if (state.typingTotal == 0) {
        return CommitOutcome::NothingTyped;
    }
    const Side thrower = SideToThrow(state);
    const std::int32_t rest = ScoreOf(thrower) - TurnTotalOf(thrower);
    // A typed total needs no finishing double; leaving 1 or less than 0 is a bust.
    if (rest > 1 || rest == 0) {
        ScoreOf(thrower) = rest;
    }
    std::fill(state.dartSlots.begin() + 1, state.dartSlots.end(), kNoDart);
    state.leftTurnTotal = 0;
    state.rightTurnTotal = 0;
    state.typingTotal = 0;
    dart1 = dart2 = dart3 = kNoDart;
    state.leftToThrow = Flipped(state.leftToThrow);
    RegisterDart(SideToThrow(state), 0);
    return ScoreOf(thrower) == 0 ? CommitOutcome::Won : CommitOutcome::Applied;
}

}  // namespace tolvane
