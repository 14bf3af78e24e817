// Seeded random sequences of the commands, checked after every one against the invariants of the
// match and a reference of the undo history. A failure prints the seed and
// the actions since the last new leg as a replay case that can be pasted into the table below.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "match_support.h"
#include "tests/support/match_invariants.h"
#include "tests/support/replay_script.h"

namespace tolvane {
namespace {

// Adds to the text instead of stopping, so one action can report several broken rules, joined by
// "; ". The text stays empty as long as each check holds, and callers take an empty text as
// success.
void Require(bool holds, std::string_view what, std::string& problems) {
    if (!holds) {
        problems += problems.empty() ? "" : "; ";
        problems += what;
    }
}

// Runs actions on a match from its initialisation and checks each one; keeps the undo history a
// player expects as a reference and the script of the running leg.
class SequenceChecker {
  public:
    SequenceChecker() {
        effects.Watch(match);
        match.InitMatch();
    }

    // Applies one action; returns what went wrong, or nothing.
    std::string Apply(std::string_view token) {
        // Both are copies, because the action below changes the match and the checks need the
        // values from before it.
        const MatchState before = match.State();
        const std::array<DartCode, 3> dartsBefore = match.Darts();
        // Leaves only the calls of this action in the list, so that the search for a Winner call
        // below cannot find an older win.
        effects.calls.clear();
        if (!ApplyAction(commands, token)) {
            return "unknown action";
        }
        legScript += legScript.empty() ? "" : " ";
        legScript += token;
        // Must be set before the reference check, since Recorded and the Enter case both read it.
        won = std::any_of(effects.calls.begin(), effects.calls.end(),
                          [](const RecordedEffect& call) { return call.effect == Effect::Winner; });
        std::string problems = CheckAgainstReference(token, before, dartsBefore);
        // A win and a new leg both empty the undo history. This comes after the reference check,
        // which may still have added a record, and before the comparison with the match.
        if (won || token == "N") {
            expectedHistory.clear();
        }
        // Compares length, order and content, oldest record first, so a missing, extra or
        // misplaced snapshot shows up at the very action that caused it.
        Require(std::ranges::equal(match.History(), expectedHistory),
                "the history is not the records from before each recorded action", problems);
        // The returned text is condition and message in one: empty means that the invariants hold.
        const std::string broken = BrokenInvariant(match);
        Require(broken.empty(), broken, problems);
        return problems;
    }

    // Forgets the running leg's script once a new leg has begun (after reporting any failure).
    void StartLegScriptIfNewLeg(std::string_view token) {
        if (won || token == "N") {
            // A replay starts from a fresh match, where left throws first. A leg started by right
            // therefore needs a leading "N" to replay with the same starter.
            legScript = SideToThrow(match.State()) == Side::Left ? "" : "N";
        }
    }

    const std::string& LegScript() const { return legScript; }
    bool Won() const { return won; }
    const Match& Current() const { return match; }

  private:
    std::string CheckAgainstReference(std::string_view token, const MatchState& before,
                                      const std::array<DartCode, 3>& dartsBefore) {
        std::string problems;
        // Reading the first character is sound because ApplyAction has already accepted the token,
        // which rules out an empty one.
        switch (token[0]) {
            case 'T':
                Recorded(before);
                break;
            case 'D': {
                // The turn total is a typed number only while typing; otherwise it holds the
                // points of the darts thrown and the new number starts from 0. After 18, a digit 0
                // makes 180, while a digit 1 would make 181 and is refused.
                const std::int32_t typedSoFar = before.typingTotal != 0 ? ThrowerTotal(before) : 0;
                const std::int32_t number = typedSoFar * 10 + (token[1] - '0');
                if (number > 180) {
                    // A refused digit is also not recorded, so the next Oops takes back the action
                    // before it.
                    Require(match.State() == before, "a refused digit changed the record",
                            problems);
                    break;
                }
                Recorded(before);
                // Only the first digit of a number gives darts back. At 100 with a single 20
                // thrown the score is 80, and typing 6 adds the 20 again to make 100. Later digits
                // find nothing left to return.
                const std::int32_t givenBack =
                    before.typingTotal != 0
                        ? 0
                        : PointsOf(dartsBefore[0], dartsBefore[1], dartsBefore[2]);
                Require(ThrowerTotal(match.State()) == number && match.IsTypingTotal(),
                        "the digit did not make the expected number", problems);
                Require(ThrowerScore(match.State()) == ThrowerScore(before) + givenBack,
                        "the digit did not give back the darts of the turn", problems);
                break;
            }
            case 'E': {
                if (before.typingTotal == 0) {
                    Require(match.State() == before && effects.calls.empty(),
                            "Enter with nothing typed did something", problems);
                    break;
                }
                Recorded(before);
                // Worked out from the record before Enter, because after it the turn has passed or
                // a new leg has begun.
                const std::int32_t rest = ThrowerScore(before) - ThrowerTotal(before);
                Require(won == (rest == 0), "a commit to 0 must win, and only that", problems);
                const Side committer = SideToThrow(before);
                // Read by side and not through ThrowerScore, which would give the opponent's score
                // once the turn has passed.
                const std::int32_t score =
                    committer == Side::Left ? match.State().leftScore : match.State().rightScore;
                // A rest of 2 or more becomes the new score; 1 or less, other than a win, is a
                // bust and keeps the old one. Typing 60 at 61 leaves 1, so the score stays 61.
                // After a win the record belongs to the next leg and is not compared.
                Require(won || score == (rest > 1 ? rest : ThrowerScore(before)),
                        "the commit left the wrong score", problems);
                Require(won || SideToThrow(match.State()) != committer,
                        "the commit did not pass the turn", problems);
                break;
            }
            case 'O':
                if (expectedHistory.empty()) {
                    Require(match.State() == before, "Oops with nothing to undo changed the record",
                            problems);
                    Require(effects.Names() == "click beep redraw",
                            "Oops with nothing to undo did not beep", problems);
                } else {
                    // The newest reference record is compared first and removed afterwards, so
                    // repeated Oops walk back one action at a time.
                    Require(match.State() == expectedHistory.back(),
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

    // An action that takes a snapshot: the reference keeps the record from before it.
    void Recorded(const MatchState& before) {
        // The winning action leaves no record to return to, as a win empties the history.
        if (!won) {
            expectedHistory.push_back(before);
        }
    }

    Match match;
    RecordingEffects effects;
    // Built from the match and the effects, so it has to be declared after both: members are
    // initialised in the order of their declaration.
    BoardCommands commands{match, effects};
    std::vector<MatchState> expectedHistory;
    std::string legScript;
    bool won = false;
};

// The next action: darts at random (misses and bulls included), darts at the advice on show so
// that legs get finished, digits, Enter, Oops, now and then a new leg.
std::string NextAction(std::mt19937& random, const Match& match) {
    // Of 100 values, 0 to 61 throw a dart, 62 to 77 type a digit, 78 to 85 press Enter, 86 to 98
    // are Oops and 99 starts a new leg. Values 45 to 61 aim at the advice if there is any.
    const std::int32_t choice = std::uniform_int_distribution<std::int32_t>(0, 99)(random);
    if (choice < 62) {
        const std::size_t first = FirstSlotOf(SideToThrow(match.State()));
        const auto slots = std::span(match.State().dartSlots).subspan(first, 3);
        // Finds the leftmost advice among the thrower's three slots, which is the next dart of the
        // checkout. With no advice on show, the dart is drawn at random instead.
        const auto advice = std::find_if(slots.begin(), slots.end(), IsAdvice);
        if (choice >= 45 && advice != slots.end()) {
            return "T" + std::to_string(*advice - kAdviceOffset);
        }
        // Kind and number are drawn in separate statements, which fixes their order. As arguments
        // of one call they could be evaluated in either order, and a seed would not give the same
        // sequence everywhere.
        const auto kind =
            static_cast<RingKind>(std::uniform_int_distribution<std::int32_t>(0, 6)(random));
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
    constexpr std::int32_t kActionsPerSeed = 25000;
    // The standard leaves the algorithm of uniform_int_distribution open, so the same seed can
    // give other actions with another standard library. The printed script does not depend on
    // that.
    for (const std::uint32_t seed : {1u, 2u, 3u, 20240601u}) {
        std::mt19937 random(seed);
        SequenceChecker checker;
        std::int32_t wins = 0;
        for (std::int32_t step = 0; step < kActionsPerSeed; ++step) {
            const std::string action = NextAction(random, checker.Current());
            const std::string problems = checker.Apply(action);
            if (!problems.empty()) {
                ADD_FAILURE() << "seed " << seed << ", action " << step << " (" << action
                              << "): " << problems
                              << "\nThe running leg replays as this case of the replay table:\n    "
                              << ReplayCaseLine(seed, step, checker.LegScript());
                // Ends the whole test, later seeds included, because checks after a broken record
                // would only report its consequences.
                return;
            }
            wins += checker.Won() ? 1 : 0;
            checker.StartLegScriptIfNewLeg(action);
        }
        // Guards the test itself: without a finished leg the checks on winning would never have
        // run.
        EXPECT_GT(wins, 0) << "seed " << seed << " never finished a leg";
    }
}

struct ReplayCase {
    const char* name;
    std::string_view script;  // from the match initialisation; "N" first for a right starter
};

TEST(RandomSequence, ReplayCasesKeepTheRecordSound) {
    // In the first two cases twelve triple 20s bring both players from 501 to 141. The first then
    // types 1 and 18, has 181 refused, reaches 180, goes back to 18 by Oops and has 185 refused,
    // so Enter commits 18. The second types 141 and wins.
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
            // Carries on after a failure, so the lowest action number printed for a case is the
            // one to look at first.
            EXPECT_EQ(problems, "") << c.name << ", action " << step << " (" << action << ")";
            checker.StartLegScriptIfNewLeg(action);
            ++step;
        }
    }
}

}  // namespace
}  // namespace tolvane
