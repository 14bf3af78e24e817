// The undo history: snapshots of the whole record, restoring them, reloading the darts of the
// side to throw, the beep when there is nothing to undo, and the emptying by a new leg.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "match_support.h"

namespace tolvane {
namespace {

using UndoTest = MatchTest;

// Each case: darts thrown by the left player, Oops, the record and dart variables it restores,
// then one more dart, which goes into the first dart variable that holds no thrown dart.
TEST_F(UndoTest, OopsAfterADartRestoresTheRecordAndReloadsTheDartsFromTheSlots) {
    struct Case {
        const char* name;
        std::int32_t leftScore, rightScore;
        // Codes like 120, 220 and 320 are a single, double and treble 20. The first part is the
        // multiplier, the last two digits the number.
        std::string_view thrownThenOops;
        // Slots mix thrown darts with advice, which is the dart code plus 1000. With 100 left,
        // 1320 and 1220 advise 60 + 40, and the 0 means no third dart is needed.
        MatchState restored;
        // Equal to the left slots in each case, so after an undo the dart variables can hold
        // advice. The next throw must treat such a code as free, not as a thrown dart.
        std::array<DartCode, 3> reloadedDarts;
        std::string_view nextDart;
        // In the last case 20 - 10 leaves 10 and the turn total becomes 90. As the third dart it
        // also hands the turn to the right, whose 90 gets the advice 54 + 36.
        MatchState afterNextDart;
    };
    // clang-format off
    const Case cases[] = {
        {"the first dart: advice reloaded, the next click replaces it", 100, 501, "T120 O",
         Record({.leftScore = 100, .leftSlots = {1320, 1220, 0}}), {1320, 1220, 0},
         "T320", Record({.leftScore = 40, .leftTurnTotal = 60, .leftSlots = {320, 1220, 0}})},
        {"the second dart: the first stays, the next click is the second", 100, 501,
         "T120 T320 O",
         Record({.leftScore = 80, .leftTurnTotal = 20, .leftSlots = {120, 1316, 1216}}),
         {120, 1316, 1216},
         "T101", Record({.leftScore = 79, .leftTurnTotal = 21, .leftSlots = {120, 101, 0}})},
        {"the dart that passed the turn: the turn comes back", 100, 90, "T120 T320 T119 O",
         Record({.leftScore = 20, .rightScore = 90, .leftTurnTotal = 80,
                 .leftSlots = {120, 320, 1210}}),
         {120, 320, 1210},
         "T110", Record({.leftScore = 10, .rightScore = 90, .leftTurnTotal = 90,
                         .leftSlots = {120, 320, 110}, .rightSlots = {1318, 1218, 0},
                         .toThrow = Side::Right})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartTurn(c.leftScore, c.rightScore, Side::Left);
        Run(c.thrownThenOops);
        EXPECT_EQ(match.State(), c.restored);
        EXPECT_EQ(match.Darts(), c.reloadedDarts);
        Run(c.nextDart);
        EXPECT_EQ(match.State(), c.afterNextDart);
    }
}

TEST_F(UndoTest, WithNothingToUndoItBeepsAndChangesNothing) {
    struct Case {
        const char* name;
        std::string_view script;
    };
    // The last script wins with 100 - 60 - 40 = 0, and a won leg cannot be undone.
    const Case cases[] = {{"at the start of the match", ""},
                          {"right after a new leg in the middle of a turn", "T120 D4 N"},
                          {"after undoing every action", "T120 T118 O O"},
                          {"after a win", "T320 T220"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartTurn(100, 501, Side::Left);
        Run(c.script);
        const MatchState before = match.State();
        const std::array<DartCode, 3> dartsBefore = match.Darts();
        // Cleared before the direct undo, so the list checked below also proves that Undo itself
        // causes no effects. The beep comes from handling the O click.
        effects.calls.clear();
        EXPECT_EQ(match.Undo(), UndoOutcome::NothingToUndo);
        EXPECT_EQ(match.State(), before);
        EXPECT_EQ(match.Darts(), dartsBefore);
        Run("O");
        EXPECT_EQ(effects.Names(), "click beep redraw");
        EXPECT_EQ(match.State(), before);
    }
}

TEST_F(UndoTest, TheHistoryHoldsOneRecordPerActionUntilTheNextLeg) {
    StartTurn(300, 501, Side::Left);
    // Digits and E count as actions too, each adding one record, while O removes the latest, here
    // that of D0.
    Run("T120 T120 D5 D0 O E T319 T105 T220");
    EXPECT_EQ(match.HistorySize(), 7u) << "eight actions recorded, one of them undone";
    match.NewLeg();
    EXPECT_EQ(match.HistorySize(), 0u);
}

TEST_F(UndoTest, ASnapshotHoldsTheRecordAndUndoReloadsTheDartsFromItsSlots) {
    StartTurn(100, 501, Side::Left);
    Run("T120");
    match.PushSnapshot();
    const MatchState recorded = match.State();
    ASSERT_EQ(match.History().back(), recorded);
    match.ThrowDart(320);
    // After a plain throw the unused third variable is 0. After the undo the unused variables hold
    // advice instead, 48 + 32 for the 80 left.
    ASSERT_EQ(match.Darts(), (std::array<DartCode, 3>{120, 320, 0}));
    EXPECT_EQ(match.Undo(), UndoOutcome::Restored);
    EXPECT_EQ(match.State(), recorded);
    EXPECT_EQ(match.Darts(), (std::array<DartCode, 3>{120, 1316, 1216}))
        << "reloaded from the slots";
}

}  // namespace
}  // namespace tolvane
