// The turn engine: leg start, darts registered one by one, busts, finishes, the passing of the
// turn and the checkout advice for the darts left.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "match_support.h"

namespace {

using TurnEngineTest = MatchTest;

TEST_F(TurnEngineTest, InitialisationStartsALegWithTheLeftPlayerAndLegsAlternate) {
    RecordingEvents freshEvents;
    Match fresh{freshEvents};
    fresh.dart1 = 320;
    fresh.InitMatch();
    EXPECT_EQ(fresh.state, Record(501, 501, 0, 0, {}, 1, 0));
    EXPECT_EQ(fresh.nextLegStarter, 0);
    EXPECT_EQ(fresh.dart1, 0);
    EXPECT_EQ(fresh.HistorySize(), 0u);
    EXPECT_EQ(freshEvents.Names(), "redraw");

    fresh.NewLeg();
    EXPECT_EQ(fresh.state.leftToThrow, 0) << "second leg";
    fresh.NewLeg();
    EXPECT_EQ(fresh.state.leftToThrow, 1) << "third leg";
}

TEST_F(TurnEngineTest, NewLegClearsEverythingOfTheRunningLeg) {
    StartTurn(100, 77, 1);
    Run("T120 D5");
    match.NewLeg();
    EXPECT_EQ(match.state, Record(501, 501, 0, 0, {}, 0, 0));
    EXPECT_EQ(Darts(), (std::array<DartCode, 3>{0, 0, 0}));
    EXPECT_EQ(match.HistorySize(), 0u);
}

// The worked example: left at 100 with the advice triple 20, double 20 on show.
TEST_F(TurnEngineTest, WorkedExampleSingleTripleThenABustingSingle) {
    StartTurn(100, 501, 1);
    ASSERT_EQ(match.state, Record(100, 501, 0, 0, {1320, 1220, 0, 0, 0, 0}, 1, 0));
    const Step steps[] = {{"T120", Record(80, 501, 20, 0, {120, 1316, 1216, 0, 0, 0}, 1, 0)},
                          {"T320", Record(20, 501, 80, 0, {120, 320, 1210, 0, 0, 0}, 1, 0)},
                          {"T119", Record(100, 501, 99, 0, {120, 320, 119, 0, 0, 0}, 0, 0)}};
    RunSteps(steps);
    EXPECT_EQ(Darts(), (std::array<DartCode, 3>{0, 0, 0}));
}

struct TurnCase {
    const char* name;
    std::int32_t leftScore, rightScore, leftToThrow;
    std::vector<DartCode> darts;  // registered one by one with RegisterDart
    MatchState expected;
    std::int32_t lastResult;
};

TEST_F(TurnEngineTest, RegistersDartsWithBustsFinishesAndAdvice) {
    // clang-format off
    const TurnCase cases[] = {
        {"double 20 finishes from 40 with the first dart", 40, 501, 1, {220},
         Record(0, 501, 40, 0, {220, 0, 0, 0, 0, 0}, 1, 0), 1},
        {"double bull finishes from 50", 50, 501, 1, {401},
         Record(0, 501, 50, 0, {401, 0, 0, 0, 0, 0}, 1, 0), 1},
        {"single bull to 0 is a bust", 25, 501, 1, {400},
         Record(25, 501, 25, 0, {400, 1208, 0, 0, 0, 0}, 0, 0), 0},
        {"leaving 1 is a bust", 21, 501, 1, {120},
         Record(21, 501, 20, 0, {120, 1208, 0, 0, 0, 0}, 0, 0), 0},
        {"single 20 from 20 is a bust", 20, 501, 1, {120},
         Record(20, 501, 20, 0, {120, 0, 0, 0, 0, 0}, 0, 0), 0},
        {"a bust leaves the thrower's advice on show", 41, 501, 1, {320},
         Record(41, 501, 60, 0, {320, 1220, 0, 0, 0, 0}, 0, 0), 0},
        {"three misses pass the turn", 501, 501, 1, {402, 402, 402},
         Record(501, 501, 0, 0, {402, 402, 402, 0, 0, 0}, 0, 0), 0},
        {"the second dart finishes", 100, 501, 1, {320, 220},
         Record(0, 501, 100, 0, {320, 220, 0, 0, 0, 0}, 1, 0), 1},
        {"a bust by the third dart goes back to the start of the turn", 60, 501, 1, {120, 120, 220},
         Record(60, 501, 80, 0, {120, 120, 220, 0, 0, 0}, 0, 0), 0},
        {"the third dart finishes after the turn has passed", 60, 501, 1, {120, 120, 210},
         Record(0, 501, 60, 0, {120, 120, 210, 0, 0, 0}, 0, 0), 1},
        {"the third dart passes the turn; the opponent's advice is placed", 200, 100, 1,
         {120, 120, 120},
         Record(140, 100, 60, 0, {120, 120, 120, 1320, 1220, 0}, 0, 0), 0},
        {"a three-dart checkout is not shown after the first dart", 141, 501, 1, {101},
         Record(140, 501, 1, 0, {101, 0, 0, 0, 0, 0}, 1, 0), 0},
        {"a two-dart checkout is not shown after the second dart", 140, 501, 1, {120, 120},
         Record(100, 501, 40, 0, {120, 120, 0, 0, 0, 0}, 1, 0), 0},
        {"a one-dart checkout after the second dart stands in slot 3", 80, 501, 1, {120, 120},
         Record(40, 501, 40, 0, {120, 120, 1220, 0, 0, 0}, 1, 0), 0},
        {"the right player's one-dart checkout stands in slot 6", 501, 80, 0, {120, 120},
         Record(501, 40, 0, 40, {0, 0, 0, 120, 120, 1220}, 0, 0), 0},
        {"a score without checkout removes the old advice", 170, 501, 1, {101},
         Record(169, 501, 1, 0, {101, 0, 0, 0, 0, 0}, 1, 0), 0},
        {"a two-dart checkout after the first dart fills slots 2 and 3", 100, 501, 1, {120},
         Record(80, 501, 20, 0, {120, 1316, 1216, 0, 0, 0}, 1, 0), 0},
    };
    // clang-format on
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        match.InitMatch();
        StartTurn(c.leftScore, c.rightScore, c.leftToThrow);
        std::array<DartCode*, 3> dartVariables = {&match.dart1, &match.dart2, &match.dart3};
        std::int32_t result = -1;
        for (std::size_t i = 0; i < c.darts.size(); ++i) {
            *dartVariables[i] = c.darts[i];
            result = match.RegisterDart(c.leftToThrow, static_cast<std::int32_t>(i + 1));
        }
        EXPECT_EQ(match.state, c.expected);
        EXPECT_EQ(result, c.lastResult);
        std::array<DartCode, 3> expectedDarts{};
        if (c.expected.leftToThrow == c.leftToThrow) {
            std::copy(c.darts.begin(), c.darts.end(), expectedDarts.begin());
        }
        EXPECT_EQ(Darts(), expectedDarts) << "dart variables after the turn";
        EXPECT_EQ(events.Names(), "") << "the engine neither draws nor announces";
        EXPECT_EQ(match.HistorySize(), 0u) << "the engine records nothing";
    }
}

TEST_F(TurnEngineTest, DartNumberZeroOnlyUpdatesTurnTotalAndAdvice) {
    struct Case {
        const char* name;
        std::int32_t leftScore, typingTotal, leftTurnTotal;
        DartCode dart1;
        MatchState expected;
        std::int32_t result;
    };
    // clang-format off
    const Case cases[] = {
        {"turn total from the darts; advice placed from the first slot", 80, 0, 99, 120,
         Record(80, 501, 20, 0, {1316, 1216, 0, 0, 0, 0}, 1, 0), 0},
        {"a typed number stays in the turn total", 100, 1, 45, 0,
         Record(100, 501, 45, 0, {1320, 1220, 0, 0, 0, 0}, 1, 1), 0},
        {"a score of 0 is reported", 0, 0, 0, 0,
         Record(0, 501, 0, 0, {}, 1, 0), 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match.InitMatch();
        match.state.leftScore = c.leftScore;
        match.state.typingTotal = c.typingTotal;
        match.state.leftTurnTotal = c.leftTurnTotal;
        match.state.dartSlots[1] = c.dart1;
        match.dart1 = c.dart1;
        EXPECT_EQ(match.RegisterDart(1, 0), c.result);
        EXPECT_EQ(match.state, c.expected);
    }
}

TEST_F(TurnEngineTest, RefusesDartNumbersOutsideZeroToThree) {
    StartTurn(100, 80, 0);
    Run("T120");
    const MatchState before = match.state;
    const std::array<DartCode, 3> dartsBefore = Darts();
    for (const std::int32_t n : {-1, 4, 5, 7, 1000}) {
        EXPECT_EQ(match.RegisterDart(0, n), 0) << "n " << n;
        EXPECT_EQ(match.state, before) << "n " << n;
        EXPECT_EQ(Darts(), dartsBefore) << "n " << n;
    }
}

}  // namespace
