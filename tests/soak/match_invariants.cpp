// The rules of the leg record as a table of named checks, each stated in the record's own terms.
#include "tests/soak/match_invariants.h"

#include <array>

namespace {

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
    return numbered || code == SingleBull || code == DoubleBull || code == Miss;
}

// What a slot may hold: nothing, a thrown dart or advice for one.
bool IsSlotValue(DartCode code) {
    return code == NoDart || IsDart(code) || IsDart(code - ADVICE_OFFSET);
}

std::array<DartCode, 3> Darts(const Match& match) {
    return {match.dart1, match.dart2, match.dart3};
}

std::array<DartCode, 3> SlotsOfThrower(const MatchState& state) {
    const std::size_t first = state.leftToThrow != 0 ? 1 : 4;
    return {state.dartSlots[first], state.dartSlots[first + 1], state.dartSlots[first + 2]};
}

// The darts thrown in the turn come first in the dart variables, with nothing thrown after a
// free one, and each stands in the same place of the thrower's slots; the places after them hold
// nothing or advice.
bool SlotsBeginWithTheDartsThrown(const Match& match) {
    const std::array<DartCode, 3> darts = Darts(match);
    const std::array<DartCode, 3> slots = SlotsOfThrower(match.state);
    bool free = false;
    for (std::size_t i = 0; i < 3; ++i) {
        free = free || !IsThrownDart(darts[i]);
        if (free ? IsThrownDart(darts[i]) || IsThrownDart(slots[i]) : slots[i] != darts[i])
            return false;
    }
    return true;
}

struct Rule {
    const char* name;
    bool (*holds)(const Match&);
};

constexpr std::array<Rule, 9> kRules{{
    {"scores lie in 0..501 and are never 1",
     [](const Match& m) {
         return ScoreHolds(m.state.leftScore) && ScoreHolds(m.state.rightScore);
     }},
    {"a score of 0 never stands: the win starts a new leg at once",
     [](const Match& m) { return m.state.leftScore != 0 && m.state.rightScore != 0; }},
    {"turn totals lie in 0..180",
     [](const Match& m) {
         return TotalHolds(m.state.leftTurnTotal) && TotalHolds(m.state.rightTurnTotal);
     }},
    {"slot 0 is always 0", [](const Match& m) { return m.state.dartSlots[0] == NoDart; }},
    {"leftToThrow and typingTotal are flags",
     [](const Match& m) { return IsFlag(m.state.leftToThrow) && IsFlag(m.state.typingTotal); }},
    {"every slot holds nothing, a dart or advice",
     [](const Match& m) {
         for (std::size_t i = 1; i < m.state.dartSlots.size(); ++i) {
             if (!IsSlotValue(m.state.dartSlots[i]))
                 return false;
         }
         return true;
     }},
    {"the slots of the side to throw begin with the darts thrown", SlotsBeginWithTheDartsThrown},
    {"no dart counts as thrown while a total is typed",
     [](const Match& m) {
         const std::array<DartCode, 3> darts = Darts(m);
         return m.state.typingTotal == 0 ||
                !(IsThrownDart(darts[0]) || IsThrownDart(darts[1]) || IsThrownDart(darts[2]));
     }},
    {"unless typing, the thrower's turn total is the points of the darts thrown",
     [](const Match& m) {
         const std::int32_t total =
             m.state.leftToThrow != 0 ? m.state.leftTurnTotal : m.state.rightTurnTotal;
         return m.state.typingTotal != 0 || total == PointsOf(m.dart1, m.dart2, m.dart3);
     }},
}};

}  // namespace

std::string BrokenInvariant(const Match& match) {
    for (const Rule& rule : kRules) {
        if (!rule.holds(match))
            return std::string(rule.name) + ": " + Describe(match);
    }
    return {};
}

std::string Describe(const Match& match) {
    return Describe(match.state) + " darts " + std::to_string(match.dart1) + " " +
           std::to_string(match.dart2) + " " + std::to_string(match.dart3) + " history " +
           std::to_string(match.HistorySize());
}
