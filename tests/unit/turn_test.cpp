// The turn engine: leg start, darts registered one by one, busts, finishes, the passing of the
// turn and the checkout advice for the darts left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "match_support.h"

namespace tolvane {
namespace {

using TurnEngineTest = MatchTest;

TEST_F(TurnEngineTest, InitialisationStartsALegWithTheLeftPlayerAndLegsAlternate) {
    // A match of its own, so that the test controls each initialisation; the one in the fixture
    // has already been through InitMatch.
    Match fresh;
    fresh.InitMatch();
    // The dart and the snapshot give the second InitMatch something to clear; without them the
    // checks below would also pass if it cleared nothing.
    fresh.ThrowDart(320);
    fresh.PushSnapshot();
    fresh.InitMatch();
    EXPECT_EQ(fresh.State(), Record({}));
    // Still right after two initialisations: InitMatch starts the alternation afresh and does not
    // count as one more leg.
    EXPECT_EQ(fresh.NextLegStarter(), Side::Right);
    EXPECT_EQ(fresh.Darts(), (std::array<DartCode, 3>{})) << "the dart thrown before is gone";
    EXPECT_EQ(fresh.HistorySize(), 0u);

    fresh.NewLeg();
    EXPECT_EQ(SideToThrow(fresh.State()), Side::Right) << "second leg";
    fresh.NewLeg();
    EXPECT_EQ(SideToThrow(fresh.State()), Side::Left) << "third leg";
}

TEST_F(TurnEngineTest, NewLegClearsEverythingOfTheRunningLeg) {
    StartTurn(100, 77, Side::Left);
    // Leaves traces in each part of the leg: the first dart makes 80, the digit gives its 20 back,
    // and the second dart drops the typed 5 and makes 80 again. Each of the three actions also
    // adds a snapshot.
    Run("T120 D5 T120");
    match.NewLeg();
    EXPECT_EQ(match.State(), Record({.toThrow = Side::Right}));
    EXPECT_EQ(match.Darts(), (std::array<DartCode, 3>{}));
    EXPECT_EQ(match.HistorySize(), 0u);
}

// The worked example: left at 100 with the advice triple 20, double 20 on show.
TEST_F(TurnEngineTest, WorkedExampleSingleTripleThenABustingSingle) {
    StartTurn(100, 501, Side::Left);
    // Stops the test here if the start is wrong, since the steps below all build on this score and
    // advice.
    ASSERT_EQ(match.State(), Record({.leftScore = 100, .leftSlots = {1320, 1220, 0}}));
    // 100 less 20 leaves 80, and 80 less 60 leaves 20. The single 19 would leave 1, so the score
    // returns to 100 and the turn passes, while the turn total still shows all 99 points.
    const Step steps[] = {
        {"T120", Record({.leftScore = 80, .leftTurnTotal = 20, .leftSlots = {120, 1316, 1216}})},
        {"T320", Record({.leftScore = 20, .leftTurnTotal = 80, .leftSlots = {120, 320, 1210}})},
        {"T119", Record({.leftScore = 100,
                         .leftTurnTotal = 99,
                         .leftSlots = {120, 320, 119},
                         .toThrow = Side::Right})}};
    RunSteps(steps);
    // The bust passed the turn, which empties the dart variables although the slots still show the
    // three darts.
    EXPECT_EQ(match.Darts(), (std::array<DartCode, 3>{}));
}

struct TurnCase {
    const char* name;
    std::int32_t leftScore, rightScore;
    Side toThrow;
    std::vector<DartCode> darts;  // thrown one by one
    MatchState expected;
    // What the last dart returned; the outcomes of the darts before it are not compared.
    DartOutcome lastOutcome;
};

// Throws straight at the engine and not through the commands. A win therefore leaves the finished
// leg in the record, with the score at 0, whereas the commands go on to a new leg.
TEST_F(TurnEngineTest, RegistersDartsWithBustsFinishesAndAdvice) {
    using enum DartOutcome;
    const Side L = Side::Left, R = Side::Right;
    // clang-format off
    const TurnCase cases[] = {
        {"double 20 finishes from 40 with the first dart", 40, 501, L, {220},
         Record({.leftScore = 0, .leftTurnTotal = 40, .leftSlots = {220, 0, 0}}), Won},
        {"double bull finishes from 50", 50, 501, L, {401},
         Record({.leftScore = 0, .leftTurnTotal = 50, .leftSlots = {401, 0, 0}}), Won},
        {"single bull to 0 is a bust", 25, 501, L, {400},
         Record({.leftScore = 25, .leftTurnTotal = 25, .leftSlots = {400, 1208, 0}, .toThrow = R}),
         Applied},
        {"leaving 1 is a bust", 21, 501, L, {120},
         Record({.leftScore = 21, .leftTurnTotal = 20, .leftSlots = {120, 1208, 0}, .toThrow = R}),
         Applied},
        {"single 20 from 20 is a bust", 20, 501, L, {120},
         Record({.leftScore = 20, .leftTurnTotal = 20, .leftSlots = {120, 0, 0}, .toThrow = R}),
         Applied},
        {"a bust leaves the thrower's advice on show", 41, 501, L, {320},
         Record({.leftScore = 41, .leftTurnTotal = 60, .leftSlots = {320, 1220, 0}, .toThrow = R}),
         Applied},
        {"three misses pass the turn", 501, 501, L, {402, 402, 402},
         Record({.leftSlots = {402, 402, 402}, .toThrow = R}), Applied},
        {"the second dart finishes", 100, 501, L, {320, 220},
         Record({.leftScore = 0, .leftTurnTotal = 100, .leftSlots = {320, 220, 0}}), Won},
        {"a bust by the third dart goes back to the start of the turn", 60, 501, L, {120, 120, 220},
         Record({.leftScore = 60, .leftTurnTotal = 80, .leftSlots = {120, 120, 220}, .toThrow = R}),
         Applied},
        {"the third dart finishes after the turn has passed", 60, 501, L, {120, 120, 210},
         Record({.leftScore = 0, .leftTurnTotal = 60, .leftSlots = {120, 120, 210}, .toThrow = R}),
         Won},
        {"the third dart passes the turn; the opponent's advice is placed", 200, 100, L,
         {120, 120, 120},
         Record({.leftScore = 140, .rightScore = 100, .leftTurnTotal = 60,
                 .leftSlots = {120, 120, 120}, .rightSlots = {1320, 1220, 0}, .toThrow = R}),
         Applied},
        {"a three-dart checkout is not shown after the first dart", 141, 501, L, {101},
         Record({.leftScore = 140, .leftTurnTotal = 1, .leftSlots = {101, 0, 0}}), Applied},
        {"a two-dart checkout is not shown after the second dart", 140, 501, L, {120, 120},
         Record({.leftScore = 100, .leftTurnTotal = 40, .leftSlots = {120, 120, 0}}), Applied},
        {"a one-dart checkout after the second dart stands in slot 3", 80, 501, L, {120, 120},
         Record({.leftScore = 40, .leftTurnTotal = 40, .leftSlots = {120, 120, 1220}}), Applied},
        {"the right player's one-dart checkout stands in slot 6", 501, 80, R, {120, 120},
         Record({.rightScore = 40, .rightTurnTotal = 40, .rightSlots = {120, 120, 1220},
                 .toThrow = R}),
         Applied},
        {"a score without checkout removes the old advice", 170, 501, L, {101},
         Record({.leftScore = 169, .leftTurnTotal = 1, .leftSlots = {101, 0, 0}}), Applied},
        {"a two-dart checkout after the first dart fills slots 2 and 3", 100, 501, L, {120},
         Record({.leftScore = 80, .leftTurnTotal = 20, .leftSlots = {120, 1316, 1216}}), Applied},
    };
    // clang-format on
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartTurn(c.leftScore, c.rightScore, c.toThrow);
        // This value is overwritten by the first dart, and each case has at least one.
        DartOutcome outcome = Applied;
        for (const DartCode dart : c.darts) {
            outcome = match.ThrowDart(dart);
        }
        EXPECT_EQ(match.State(), c.expected);
        EXPECT_EQ(outcome, c.lastOutcome);
        // While the same player is still to throw, the variables hold the darts so far, with 0 in
        // the places not yet used: a finish with the first double 20 gives 220, 0, 0. Once the
        // turn has passed, all three are 0, even if the third dart won.
        std::array<DartCode, 3> expectedDarts{};
        if (SideToThrow(c.expected) == c.toThrow) {
            // The array has room for three darts, so a case must not list more than that.
            std::copy(c.darts.begin(), c.darts.end(), expectedDarts.begin());
        }
        EXPECT_EQ(match.Darts(), expectedDarts) << "dart variables after the turn";
        // StartTurn leaves the history empty, and snapshots for Oops come from the commands, which
        // this test does not use.
        EXPECT_EQ(match.HistorySize(), 0u) << "the engine records nothing";
    }
}

}  // namespace
}  // namespace tolvane
