// Seeded random sequences of the actions the commands perform, checked after every action against
// the invariants of the record and a reference of the undo history. A failure prints the seed and
// the actions since the last new leg as a replay case that can be pasted into the table below.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "match_support.h"
#include "rules/checkout.h"

namespace {

std::int32_t ThrowerScore(const MatchState& state) {
    return state.leftToThrow != 0 ? state.leftScore : state.rightScore;
}

std::int32_t ThrowerTotal(const MatchState& state) {
    return state.leftToThrow != 0 ? state.leftTurnTotal : state.rightTurnTotal;
}

std::array<DartCode, 3> ThrowerSlots(const MatchState& state) {
    const std::size_t first = state.leftToThrow != 0 ? 1 : 4;
    return {state.dartSlots[first], state.dartSlots[first + 1], state.dartSlots[first + 2]};
}

// The slots after `thrown` darts: the checkout advice for the score when it fits, else empty.
std::array<DartCode, 3> AdviceSlots(std::int32_t score, std::size_t thrown) {
    const CheckoutAdvice advice = LookUpCheckout(score);
    const std::array<DartCode, 3> suggested = {advice.first, advice.second, advice.third};
    const auto needed = static_cast<std::size_t>(
        std::count_if(suggested.begin(), suggested.end(), [](DartCode code) { return code != 0; }));
    std::array<DartCode, 3> slots{};
    if (needed > 0 && thrown + needed <= 3) {
        for (std::size_t i = 0; i < needed; ++i) {
            slots[thrown + i] = suggested[i] + ADVICE_OFFSET;
        }
    }
    return slots;
}

void Require(bool holds, std::string_view what, std::string& problems) {
    if (!holds) {
        problems += problems.empty() ? "" : "; ";
        problems += what;
    }
}

// What must hold after every action; empty when all of it does.
std::string InvariantViolations(const Match& match) {
    const MatchState& state = match.state;
    std::string problems;
    // A score of 0 never stands: the win starts a new leg at once.
    Require(state.leftScore >= 2 && state.leftScore <= 501, "left score outside 2..501", problems);
    Require(state.rightScore >= 2 && state.rightScore <= 501, "right score outside 2..501",
            problems);
    Require(state.leftTurnTotal >= 0 && state.leftTurnTotal <= 180, "left total outside 0..180",
            problems);
    Require(state.rightTurnTotal >= 0 && state.rightTurnTotal <= 180, "right total outside 0..180",
            problems);
    Require(state.dartSlots[0] == 0, "slot 0 is not 0", problems);
    Require(state.leftToThrow == 0 || state.leftToThrow == 1, "leftToThrow not a flag", problems);
    Require(state.typingTotal == 0 || state.typingTotal == 1, "typingTotal not a flag", problems);

    const std::array<DartCode, 3> darts = {match.dart1, match.dart2, match.dart3};
    const std::array<DartCode, 3> slots = ThrowerSlots(state);
    std::size_t thrown = 0;
    while (thrown < 3 && IsThrownDart(darts[thrown])) {
        ++thrown;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < thrown) {
            Require(slots[i] == darts[i], "a thrown dart is missing from its slot", problems);
        } else {
            Require(!IsThrownDart(darts[i]), "a thrown dart after a free dart variable", problems);
        }
    }
    const std::int32_t score = ThrowerScore(state);
    if (state.typingTotal != 0) {
        Require(thrown == 0, "thrown darts while typing", problems);
        Require(slots == AdviceSlots(score, 0) || slots == std::array<DartCode, 3>{},
                "while typing the slots hold neither the advice nor nothing", problems);
    } else {
        Require(ThrowerTotal(state) == PointsOf(darts[0], darts[1], darts[2]),
                "turn total is not the points of the darts thrown", problems);
        const std::array<DartCode, 3> advice = AdviceSlots(score, thrown);
        Require(std::equal(slots.begin() + static_cast<std::ptrdiff_t>(thrown), slots.end(),
                           advice.begin() + static_cast<std::ptrdiff_t>(thrown)),
                "the slots after the darts thrown are not the advice for the darts left", problems);
    }
    return problems;
}

// Runs actions on a match from its initialisation and checks each one; keeps the undo history a
// player expects as a reference and the script of the running leg.
class SequenceChecker {
  public:
    SequenceChecker() {
        events.Watch(match);
        match.InitMatch();
    }

    // Applies one action; returns what went wrong, or nothing.
    std::string Apply(std::string_view token) {
        const MatchState before = match.state;
        const std::array<DartCode, 3> dartsBefore = {match.dart1, match.dart2, match.dart3};
        events.calls.clear();
        if (!ApplyAction(match, token)) {
            return "unknown action";
        }
        legScript += legScript.empty() ? "" : " ";
        legScript += token;
        won = std::any_of(events.calls.begin(), events.calls.end(),
                          [](const RecordedCall& call) { return call.call == Call::Winner; });
        std::string problems = CheckAgainstReference(token, before, dartsBefore);
        if (won || token == "N") {
            expectedHistory.clear();
        }
        Require(match.HistorySize() == expectedHistory.size(), "history size differs", problems);
        if (!won && token != "N") {
            const std::string invariants = InvariantViolations(match);
            Require(invariants.empty(), invariants, problems);
        }
        return problems;
    }

    // Forgets the running leg's script once a new leg has begun (after reporting any failure).
    void StartLegScriptIfNewLeg(std::string_view token) {
        if (won || token == "N") {
            legScript = match.state.leftToThrow != 0 ? "" : "N";
        }
    }

    const std::string& LegScript() const { return legScript; }
    bool Won() const { return won; }
    const Match& Current() const { return match; }

  private:
    std::string CheckAgainstReference(std::string_view token, const MatchState& before,
                                      const std::array<DartCode, 3>& dartsBefore) {
        std::string problems;
        switch (token[0]) {
            case 'T':
                Record(before);
                break;
            case 'D': {
                const std::int32_t typedSoFar = before.typingTotal != 0 ? ThrowerTotal(before) : 0;
                const std::int32_t number = typedSoFar * 10 + (token[1] - '0');
                if (number > 180) {
                    Require(match.state == before, "a refused digit changed the record", problems);
                    break;
                }
                Record(before);
                const std::int32_t givenBack =
                    before.typingTotal != 0
                        ? 0
                        : PointsOf(dartsBefore[0], dartsBefore[1], dartsBefore[2]);
                Require(ThrowerTotal(match.state) == number && match.state.typingTotal == 1,
                        "the digit did not make the expected number", problems);
                Require(ThrowerScore(match.state) == ThrowerScore(before) + givenBack,
                        "the digit did not give back the darts of the turn", problems);
                break;
            }
            case 'E': {
                if (before.typingTotal == 0) {
                    Require(match.state == before && events.calls.empty(),
                            "Enter with nothing typed did something", problems);
                    break;
                }
                Record(before);
                const std::int32_t rest = ThrowerScore(before) - ThrowerTotal(before);
                Require(won == (rest == 0), "a commit to 0 must win, and only that", problems);
                const std::int32_t committer = before.leftToThrow;
                const std::int32_t score =
                    committer != 0 ? match.state.leftScore : match.state.rightScore;
                Require(won || score == (rest > 1 ? rest : ThrowerScore(before)),
                        "the commit left the wrong score", problems);
                Require(won || match.state.leftToThrow != before.leftToThrow,
                        "the commit did not pass the turn", problems);
                break;
            }
            case 'O':
                if (expectedHistory.empty()) {
                    Require(match.state == before, "Oops with nothing to undo changed the record",
                            problems);
                    Require(events.Names() == "click beep(0) redraw",
                            "Oops with nothing to undo did not beep", problems);
                } else {
                    Require(match.state == expectedHistory.back(),
                            "Oops did not restore the record from before the last action",
                            problems);
                    expectedHistory.pop_back();
                }
                break;
            default:
                break;
        }
        return problems;
    }

    void Record(const MatchState& before) {
        if (!won) {
            expectedHistory.push_back(before);
        }
    }

    RecordingEvents events;
    Match match{events};
    std::vector<MatchState> expectedHistory;
    std::string legScript;
    bool won = false;
};

// The next action: darts at random (misses and bulls included), darts at the advice on show so
// that legs get finished, digits, Enter, Oops, now and then a new leg.
std::string NextAction(std::mt19937& random, const Match& match) {
    const std::int32_t choice = std::uniform_int_distribution<std::int32_t>(0, 99)(random);
    if (choice < 62) {
        const std::array<DartCode, 3> slots = ThrowerSlots(match.state);
        const auto advice = std::find_if(slots.begin(), slots.end(), IsAdvice);
        if (choice >= 45 && advice != slots.end()) {
            return "T" + std::to_string(*advice - ADVICE_OFFSET);
        }
        const RingKind kind = std::uniform_int_distribution<RingKind>(0, 6)(random);
        const std::int32_t number = std::uniform_int_distribution<std::int32_t>(1, 20)(random);
        return "T" + std::to_string(MakeDartCode(kind, number));
    }
    if (choice < 78) {
        return "D" + std::to_string(std::uniform_int_distribution<std::int32_t>(0, 9)(random));
    }
    if (choice < 86) {
        return "E";
    }
    return choice < 99 ? "O" : "N";
}

TEST(RandomSequence, EveryActionKeepsTheRecordSoundAndOopsRestoresTheRecordBeforeIt) {
    constexpr std::int32_t ActionsPerSeed = 25000;
    for (const std::uint32_t seed : {1u, 2u, 3u, 20240601u}) {
        std::mt19937 random(seed);
        SequenceChecker checker;
        std::int32_t wins = 0;
        for (std::int32_t step = 0; step < ActionsPerSeed; ++step) {
            const std::string action = NextAction(random, checker.Current());
            const std::string problems = checker.Apply(action);
            if (!problems.empty()) {
                ADD_FAILURE() << "seed " << seed << ", action " << step << " (" << action
                              << "): " << problems << "\nreplay case: {\"seed " << seed
                              << " action " << step << "\", \"" << checker.LegScript() << "\"},";
                return;
            }
            wins += checker.Won() ? 1 : 0;
            checker.StartLegScriptIfNewLeg(action);
        }
        EXPECT_GT(wins, 0) << "seed " << seed << " never finished a leg";
    }
}

struct ReplayCase {
    const char* name;
    std::string_view script;  // from the match initialisation; "N" first for a right starter
};

TEST(RandomSequence, ReplayCasesKeepTheRecordSound) {
    const ReplayCase cases[] = {
        {"typing over advice with a refused digit and Oops",
         "T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 D1 D8 D1 D0 O D5 E O O O"},
        {"the right player starts and wins with a typed total",
         "N T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 D1 D4 D1 E"},
        {"busts and Oops across the passing of the turn",
         "T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 T320 O O O T402"},
        {"a finish on the double bull after advice reloaded by Oops",
         "T320 T320 T320 T402 T402 T402 T320 T320 T320 T402 T402 T402 T320 T317 O T317 T401"}};
    for (const ReplayCase& c : cases) {
        SequenceChecker checker;
        std::size_t step = 0;
        for (const std::string_view action : SplitScript(c.script)) {
            const std::string problems = checker.Apply(action);
            EXPECT_EQ(problems, "") << c.name << ", action " << step << " (" << action << ")";
            checker.StartLegScriptIfNewLeg(action);
            ++step;
        }
    }
}

}  // namespace
