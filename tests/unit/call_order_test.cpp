// The order of the calls out of the rules: snapshot before anything, click before any change,
// winner box before the new leg, redraw last; the engine, snapshots and undo never redraw.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "match_support.h"

namespace {

// Which record a call must see: the one from before the action, the winning one (the winner's
// score 0, the history not yet emptied by the new leg), or the final one.
enum class Seen { Before, Won, After };

struct ExpectedCall {
    Call call;
    Seen seen;
};

struct OrderCase {
    const char* name;
    std::int32_t leftScore, rightScore, leftToThrow;
    std::string_view setup;
    std::function<void(Match&)> action;
    bool takesSnapshot;
    std::vector<ExpectedCall> calls;
    const char* winner = "";
};

std::function<void(Match&)> Script(std::string_view token) {
    return [token](Match& match) { ApplyAction(match, token); };
}

using CallOrderTest = MatchTest;

TEST_F(CallOrderTest, CallsOutOfTheRulesComeInTheirOrderAndSeeTheRightRecord) {
    const ExpectedCall clickBefore{Call::Click, Seen::Before};
    const ExpectedCall redrawAfter{Call::Redraw, Seen::After};
    const ExpectedCall winner{Call::Winner, Seen::Won};
    const ExpectedCall beepBefore{Call::Beep, Seen::Before};
    // clang-format off
    const OrderCase cases[] = {
        {"a dart", 100, 501, 1, "", Script("T120"), true, {clickBefore, redrawAfter}},
        {"a winning dart", 40, 501, 1, "", Script("T220"), true,
         {clickBefore, winner, redrawAfter}, "Player left wins"},
        {"a winning third dart of the right player", 501, 60, 0, "T120 T120", Script("T210"), true,
         {clickBefore, winner, redrawAfter}, "Player right wins"},
        {"Oops", 100, 501, 1, "T120", Script("O"), false, {clickBefore, redrawAfter}},
        {"Oops with nothing to undo", 100, 501, 1, "", Script("O"), false,
         {clickBefore, beepBefore, redrawAfter}},
        {"a digit", 100, 501, 1, "T120", Script("D6"), true, {clickBefore, redrawAfter}},
        {"a refused digit", 100, 501, 1, "D1 D8", Script("D1"), true, {clickBefore, redrawAfter}},
        {"Enter", 100, 501, 1, "D6", Script("E"), true, {clickBefore, redrawAfter}},
        {"Enter with nothing typed", 100, 501, 1, "T120", Script("E"), false, {}},
        {"Enter that wins", 60, 501, 1, "D6 D0", Script("E"), true,
         {clickBefore, winner, redrawAfter, redrawAfter}, "Player left wins"},
        {"Enter that wins for the right player", 501, 45, 0, "D4 D5", Script("E"), true,
         {clickBefore, winner, redrawAfter, redrawAfter}, "Player right wins"},
        {"New Leg", 100, 501, 1, "T120", Script("N"), false, {redrawAfter}},
        {"RegisterDart", 100, 501, 1, "", [](Match& m) { m.dart1 = 220; m.RegisterDart(1, 1); },
         false, {}},
        {"PushSnapshot", 100, 501, 1, "", [](Match& m) { m.PushSnapshot(); }, true, {}},
        {"Undo", 100, 501, 1, "T120", [](Match& m) { m.Undo(); }, false, {}},
        {"Undo with nothing to undo", 100, 501, 1, "", [](Match& m) { m.Undo(); }, false,
         {beepBefore}},
    };
    // clang-format on
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        match.InitMatch();
        StartTurn(c.leftScore, c.rightScore, c.leftToThrow);
        Run(c.setup);
        const MatchState before = match.state;
        const std::size_t historyBefore = match.HistorySize() + (c.takesSnapshot ? 1 : 0);
        events.calls.clear();
        c.action(match);

        ASSERT_EQ(events.calls.size(), c.calls.size()) << "calls: " << events.Names();
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            const RecordedCall& recorded = events.calls[i];
            SCOPED_TRACE(testing::Message() << "call " << i << " of " << events.Names());
            EXPECT_EQ(recorded.call, c.calls[i].call);
            switch (c.calls[i].seen) {
                case Seen::Before:
                    EXPECT_EQ(recorded.seen, before);
                    EXPECT_EQ(recorded.historySize, historyBefore);
                    break;
                case Seen::Won: {
                    const bool leftWon = std::string_view(c.winner) == "Player left wins";
                    EXPECT_EQ(leftWon ? recorded.seen.leftScore : recorded.seen.rightScore, 0);
                    EXPECT_GE(recorded.historySize, 1u) << "the new leg comes after the box";
                    EXPECT_EQ(recorded.text, c.winner);
                    EXPECT_EQ(recorded.caption, "We've got winner");
                    break;
                }
                case Seen::After:
                    EXPECT_EQ(recorded.seen, match.state);
                    EXPECT_EQ(recorded.historySize, match.HistorySize());
                    break;
            }
        }
        if (!c.calls.empty() && c.calls.back().seen == Seen::Before) {
            EXPECT_EQ(match.state, before) << "an action with no redraw after it changes nothing";
        }
    }
}

}  // namespace
