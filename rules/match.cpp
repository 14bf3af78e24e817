// The turn engine of 501 double-out, typed turn totals, and the undo history of one leg.
#include "rules/match.h"

#include <algorithm>

#include "rules/checkout.h"

namespace {

constexpr std::int32_t StartingScore = 501;
constexpr std::int32_t HighestTurnTotal = 180;

constexpr std::int32_t Flipped(std::int32_t flag) {
    return flag == 0 ? 1 : 0;
}

}  // namespace

Match::Match(MatchEvents& matchEvents) : events(matchEvents) {}

void Match::InitMatch() {
    dart1 = dart2 = dart3 = 0;
    nextLegStarter = 1;
    NewLeg();
}

std::int32_t& Match::ScoreOf(std::int32_t side) {
    return side != 0 ? state.leftScore : state.rightScore;
}

std::int32_t& Match::TurnTotalOf(std::int32_t side) {
    return side != 0 ? state.leftTurnTotal : state.rightTurnTotal;
}

std::span<DartCode, 3> Match::SlotsOf(std::int32_t side) {
    return std::span<DartCode, 3>(state.dartSlots.data() + (side != 0 ? 1 : 4), 3);
}

std::int32_t Match::RegisterDart(std::int32_t side, std::int32_t n) {
    // Only 0 to 3 keep the slot arithmetic inside the side's three slots.
    if (n < 0 || n > 3) {
        return 0;
    }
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
        dart1 = dart2 = dart3 = 0;
        dartsThrown = 0;
        state.leftToThrow = Flipped(state.leftToThrow);
        // The thrower's own darts stay on show during the opponent's turn.
        std::ranges::fill(SlotsOf(state.leftToThrow), NoDart);
        TurnTotalOf(state.leftToThrow) = 0;
    }
    PlaceAdvice(dartsThrown);
    return score == 0 ? 1 : 0;
}

void Match::PlaceAdvice(std::int32_t dartsThrown) {
    const std::int32_t thrower = state.leftToThrow;
    const CheckoutAdvice advice = LookUpCheckout(ScoreOf(thrower));
    const std::array<DartCode, 3> suggested{advice.first, advice.second, advice.third};
    const auto needed = std::ranges::count_if(suggested, [](DartCode code) { return code != 0; });
    const std::span<DartCode, 3> slots = SlotsOf(thrower);
    std::ranges::replace_if(slots, IsAdvice, NoDart);
    if (advice.first == 0 || dartsThrown + needed > 3) {
        return;
    }
    // The table's darts are contiguous from first, so the first `needed` of them are the advice.
    for (std::ptrdiff_t i = 0; i < needed; ++i) {
        slots[dartsThrown + i] = suggested[i] + ADVICE_OFFSET;
    }
}

void Match::NewLeg() {
    state = MatchState{.leftScore = StartingScore,
                       .rightScore = StartingScore,
                       .leftTurnTotal = 0,
                       .rightTurnTotal = 0,
                       .dartSlots = {},
                       .leftToThrow = nextLegStarter,
                       .typingTotal = 0};
    nextLegStarter = Flipped(nextLegStarter);
    dart1 = dart2 = dart3 = 0;
    history.clear();
    events.RedrawPanel();
}

void Match::PushSnapshot() {
    history.push_back(state);
}

void Match::Undo() {
    if (history.empty()) {
        events.MessageBeep(0);
        return;
    }
    state = history.back();
    history.pop_back();
    // The reloaded values may be advice or 0; both count as darts not thrown yet.
    const std::span<DartCode, 3> slots = SlotsOf(state.leftToThrow);
    dart1 = slots[0];
    dart2 = slots[1];
    dart3 = slots[2];
}

void Match::TypeDigit(std::int32_t digit) {
    if (digit < 0 || digit > 9) {
        return;
    }
    PushSnapshot();
    events.PlayClick();
    const std::int32_t thrower = state.leftToThrow;
    std::int32_t& typed = TurnTotalOf(thrower);
    // The first digit of a turn gives back the darts clicked in it. While typing, the dart
    // variables hold no thrown darts (at most advice reloaded by an undo), so the number typed so
    // far is kept.
    if (state.typingTotal == 0 && (dart1 != 0 || dart2 != 0 || dart3 != 0)) {
        ScoreOf(thrower) += PointsOf(dart1, dart2, dart3);
        typed = 0;
        std::ranges::fill(SlotsOf(thrower), NoDart);
    }
    const std::int32_t number = typed * 10 + digit;
    dart1 = dart2 = dart3 = 0;
    state.typingTotal = 1;
    typed = number;
    if (number > HighestTurnTotal) {
        Undo();
    }
    events.RedrawPanel();
}

void Match::CommitTypedTotal() {
    if (state.typingTotal == 0) {
        return;
    }
    PushSnapshot();
    events.PlayClick();
    const std::int32_t thrower = state.leftToThrow;
    const std::int32_t rest = ScoreOf(thrower) - TurnTotalOf(thrower);
    // A typed total needs no finishing double; leaving 1 or less than 0 is a bust.
    if (rest > 1 || rest == 0) {
        ScoreOf(thrower) = rest;
    }
    std::fill(state.dartSlots.begin() + 1, state.dartSlots.end(), NoDart);
    state.leftTurnTotal = 0;
    state.rightTurnTotal = 0;
    state.typingTotal = 0;
    dart1 = dart2 = dart3 = 0;
    state.leftToThrow = Flipped(state.leftToThrow);
    RegisterDart(state.leftToThrow, 0);
    if (ScoreOf(thrower) == 0) {
        AnnounceWinnerAndStartNewLeg(thrower);
    }
    events.RedrawPanel();
}

void Match::ThrowDart(DartCode code) {
    PushSnapshot();
    events.PlayClick();
    // After the snapshot, so that Oops brings back a typed number this click drops.
    state.typingTotal = 0;
    const std::int32_t side = state.leftToThrow;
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
    if (RegisterDart(side, n) != 0) {
        AnnounceWinnerAndStartNewLeg(side);
    } else {
        events.RedrawPanel();
    }
}

void Match::Oops() {
    events.PlayClick();
    Undo();
    events.RedrawPanel();
}

std::size_t Match::HistorySize() const {
    return history.size();
}

void Match::AnnounceWinnerAndStartNewLeg(std::int32_t side) {
    events.ShowWinner(side != 0 ? "Player left wins" : "Player right wins", "We've got winner");
    NewLeg();
}
