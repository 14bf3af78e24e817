// The rules of the match as a table of named checks, each stated in the record's own terms.
#include "tests/support/match_invariants.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "rules/checkout.h"
#include "tests/support/match_text.h"

namespace tolvane {
namespace {

using Darts = std::array<DartCode, 3>;

// A remaining score lies in 0..501 and is never 1, which is a bust. A 0 stands only in the record
// a finish leaves for the winner's box; the command that finishes starts the next leg.
bool ScoreHolds(std::int32_t score) {
    return score >= 0 && score <= 501 && score != 1;
}

bool TotalHolds(std::int32_t total) {
    return total >= 0 && total <= 180;
}

bool IsFlag(std::int32_t value) {
    return value == 0 || value == 1;
}

// A dart as the board registers it: a single, double or triple 1 to 20, a bull or a miss.
bool IsDart(DartCode code) {
    const DartCode number = code % 100;
    const bool numbered = code / 100 >= 1 && code / 100 <= 3 && number >= 1 && number <= 20;
    return numbered || code == kSingleBull || code == kDoubleBull || code == kMiss;
}

// What a slot may hold: nothing, a thrown dart or advice for one.
bool IsSlotValue(DartCode code) {
    return code == kNoDart || IsDart(code) || IsDart(code - kAdviceOffset);
}

Darts ThrowerSlots(const MatchState& state) {
    const std::size_t first = FirstSlotOf(SideToThrow(state));
    return {state.dartSlots[first], state.dartSlots[first + 1], state.dartSlots[first + 2]};
}

// How many darts the turn has thrown: the thrown darts at the front of the dart variables.
std::size_t DartsThrown(const Match& match) {
    const Darts darts = match.Darts();
    return static_cast<std::size_t>(std::find_if_not(darts.begin(), darts.end(), IsThrownDart) -
                                    darts.begin());
}

// The checkout advice for a score as it stands after `thrown` darts: in the slots after them
// when it fits into the darts left, else nothing.
Darts AdviceSlots(std::int32_t score, std::size_t thrown) {
    const CheckoutAdvice advice = LookUpCheckout(score);
    const Darts suggested = {advice.first, advice.second, advice.third};
    const auto needed = static_cast<std::size_t>(std::count_if(
        suggested.begin(), suggested.end(), [](DartCode code) { return code != kNoDart; }));
    Darts slots{};
    if (needed > 0 && thrown + needed <= 3) {
        for (std::size_t i = 0; i < needed; ++i)
            slots[thrown + i] = suggested[i] + kAdviceOffset;
    }
    return slots;
}

// The darts of the turn come first in the dart variables, with no thrown dart after a free one,
// and each stands in the same place of the thrower's slots.
bool SlotsBeginWithTheDartsThrown(const Match& match) {
    const Darts darts = match.Darts();
    const Darts slots = ThrowerSlots(match.State());
    const std::size_t thrown = DartsThrown(match);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < thrown ? slots[i] != darts[i] : IsThrownDart(darts[i]) || IsThrownDart(slots[i]))
            return false;
    }
    return true;
}

bool AdviceFitsTheDartsLeft(const Match& match) {
    const MatchState& s = match.State();
    const Darts slots = ThrowerSlots(s);
    if (s.typingTotal != 0) {
        // Typing keeps the advice that stood at the start of the turn, or clears it with the
        // darts it gives back.
        return slots == AdviceSlots(ThrowerScore(s), 0) || slots == Darts{};
    }
    const std::size_t thrown = DartsThrown(match);
    const Darts advice = AdviceSlots(ThrowerScore(s), thrown);
    return std::equal(slots.begin() + static_cast<std::ptrdiff_t>(thrown), slots.end(),
                      advice.begin() + static_cast<std::ptrdiff_t>(thrown));
}

struct Rule {
    const char* name;
    bool (*holds)(const Match&);
};

constexpr std::array<Rule, 11> kRules{{
    {"scores lie in 0..501 and are never 1",
     [](const Match& m) {
         return ScoreHolds(m.State().leftScore) && ScoreHolds(m.State().rightScore);
     }},
    {"a score of 0 never stands once a command is done: the finish starts a new leg",
     [](const Match& m) { return m.State().leftScore != 0 && m.State().rightScore != 0; }},
    {"turn totals lie in 0..180",
     [](const Match& m) {
         return TotalHolds(m.State().leftTurnTotal) && TotalHolds(m.State().rightTurnTotal);
     }},
    {"slot 0 is always 0", [](const Match& m) { return m.State().dartSlots[0] == kNoDart; }},
    {"leftToThrow and typingTotal are flags",
     [](const Match& m) { return IsFlag(m.State().leftToThrow) && IsFlag(m.State().typingTotal); }},
    {"every slot holds nothing, a dart or advice",
     [](const Match& m) {
         return std::all_of(m.State().dartSlots.begin() + 1, m.State().dartSlots.end(),
                            IsSlotValue);
     }},
    {"the slots of the side to throw begin with the darts thrown", SlotsBeginWithTheDartsThrown},
    {"no dart counts as thrown while a total is typed",
     [](const Match& m) {
         const Darts d = m.Darts();
         return m.State().typingTotal == 0 || std::none_of(d.begin(), d.end(), IsThrownDart);
     }},
    {"unless typing, the thrower's turn total is the points of the darts thrown",
     [](const Match& m) {
         const Darts d = m.Darts();
         return m.State().typingTotal != 0 || ThrowerTotal(m.State()) == PointsOf(d[0], d[1], d[2]);
     }},
    {"the slots after the darts thrown hold the checkout advice for the darts left",
     AdviceFitsTheDartsLeft},
    // Each snapshot is checked while it is the newest, right after the command that took it.
    {"the newest snapshot is a record from between two commands",
     [](const Match& m) {
         if (m.History().empty())
             return true;
         const MatchState& s = m.History().back();
         return ScoreHolds(s.leftScore) && ScoreHolds(s.rightScore) && s.leftScore != 0 &&
                s.rightScore != 0 && s.dartSlots[0] == kNoDart;
     }},
}};

}  // namespace

std::int32_t ThrowerScore(const MatchState& state) {
    return SideToThrow(state) == Side::Left ? state.leftScore : state.rightScore;
}

std::int32_t ThrowerTotal(const MatchState& state) {
    return SideToThrow(state) == Side::Left ? state.leftTurnTotal : state.rightTurnTotal;
}

std::string BrokenInvariant(const Match& match) {
    for (const Rule& rule : kRules) {
        if (!rule.holds(match))
            return std::string(rule.name) + ": " + Describe(match);
    }
    return {};
}

}  // namespace tolvane
