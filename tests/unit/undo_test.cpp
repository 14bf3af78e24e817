// The undo history: snapshots of the whole record, restoring them, reloading the darts of the
// side to throw, the beep when there is nothing to undo, and the emptying by a new leg.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "match_support.h"

namespace {

using UndoTest = MatchTest;

// Each case: darts thrown by the left player, Oops, the record and dart variables it restores,
// then one more dart, which goes into the first dart variable that holds no thrown dart.
TEST_F(UndoTest, OopsAfterADartRestoresTheRecordAndReloadsTheDartsFromTheSlots) {
    struct Case {
        const char* name;
        std::int32_t leftScore, rightScore;
        std::string_view thrownThenOops;
        MatchState restored;
        std::array<DartCode, 3> reloadedDarts;
        std::string_view nextDart;
        MatchState afterNextDart;
    };
    // clang-format off
    const Case cases[] = {
        {"the first dart: advice reloaded, the next click replaces it", 100, 501, "T120 O",
         Record(100, 501, 0, 0, {1320, 1220, 0, 0, 0, 0}, 1, 0), {1320, 1220, 0},
         "T320", Record(40, 501, 60, 0, {320, 1220, 0, 0, 0, 0}, 1, 0)},
        {"the second dart: the first stays, the next click is the second", 100, 501,
         "T120 T320 O",
         Record(80, 501, 20, 0, {120, 1316, 1216, 0, 0, 0}, 1, 0), {120, 1316, 1216},
         "T101", Record(79, 501, 21, 0, {120, 101, 0, 0, 0, 0}, 1, 0)},
        {"the dart that passed the turn: the turn comes back", 100, 90, "T120 T320 T119 O",
         Record(20, 90, 80, 0, {120, 320, 1210, 0, 0, 0}, 1, 0), {120, 320, 1210},
         "T110", Record(10, 90, 90, 0, {120, 320, 110, 1318, 1218, 0}, 0, 0)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match.InitMatch();
        StartTurn(c.leftScore, c.rightScore, 1);
        Run(c.thrownThenOops);
        EXPECT_EQ(match.state, c.restored);
        EXPECT_EQ(Darts(), c.reloadedDarts);
        Run(c.nextDart);
        EXPECT_EQ(match.state, c.afterNextDart);
    }
}

TEST_F(UndoTest, WithNothingToUndoItBeepsAndChangesNothing) {
    struct Case {
        const char* name;
        std::string_view script;
    };
    const Case cases[] = {{"at the start of the match", ""},
                          {"right after a new leg in the middle of a turn", "T120 D4 N"},
                          {"after undoing every action", "T120 T118 O O"},
                          {"after a win", "T320 T220"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match.InitMatch();
        StartTurn(100, 501, 1);
        Run(c.script);
        const MatchState before = match.state;
        const std::array<DartCode, 3> dartsBefore = Darts();
        events.calls.clear();
        match.Undo();
        EXPECT_EQ(events.Names(), "beep(0)");
        EXPECT_EQ(match.state, before);
        EXPECT_EQ(Darts(), dartsBefore);
    }
}

TEST_F(UndoTest, TheHistoryHoldsOneRecordPerActionUntilTheNextLeg) {
    StartTurn(300, 501, 1);
    Run("T120 T120 D5 D0 O E T319 T105 T220");
    EXPECT_EQ(match.HistorySize(), 7u) << "eight actions recorded, one of them undone";
    match.NewLeg();
    EXPECT_EQ(match.HistorySize(), 0u);
}

TEST_F(UndoTest, SnapshotsHoldTheRecordOnlyNotTheDartVariablesOrTheStarter) {
    StartTurn(100, 501, 1);
    Run("T120");
    match.PushSnapshot();
    const MatchState recorded = match.state;
    match.dart1 = 0;
    match.nextLegStarter = 1;
    match.state.leftScore = 7;
    match.Undo();
    EXPECT_EQ(match.state, recorded);
    EXPECT_EQ(Darts(), (std::array<DartCode, 3>{120, 1316, 1216})) << "reloaded from the slots";
    EXPECT_EQ(match.nextLegStarter, 1);
    EXPECT_EQ(events.Names(), "click redraw") << "PushSnapshot and Undo make no calls";
}

}  // namespace
