// Typed turn totals: digits, the refusal above 180, giving back clicked darts, commits with their
// busts and wins without a double, and Oops digit by digit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "match_support.h"

namespace {

using TypedTotalTest = MatchTest;

TEST_F(TypedTotalTest, WorkedExampleADartThenATypedTotal) {
    StartTurn(100, 501, 1);
    const Step steps[] = {{"T120", Record(80, 501, 20, 0, {120, 1316, 1216, 0, 0, 0}, 1, 0)},
                          {"D6", Record(100, 501, 6, 0, {0, 0, 0, 0, 0, 0}, 1, 1)},
                          {"D0", Record(100, 501, 60, 0, {0, 0, 0, 0, 0, 0}, 1, 1)},
                          {"E", Record(40, 501, 0, 0, {0, 0, 0, 0, 0, 0}, 0, 0)}};
    RunSteps(steps);
}

TEST_F(TypedTotalTest, TypesAndCommitsTotals) {
    struct Case {
        const char* name;
        std::int32_t leftScore, rightScore, leftToThrow;
        std::string_view script;
        MatchState expected;
    };
    const Case cases[] = {
        {"6, 0 and Enter at 501", 501, 501, 1, "D6 D0 E", Record(441, 501, 0, 0, {}, 0, 0)},
        {"a digit beyond 180 is refused", 501, 501, 1, "D1 D8 D1",
         Record(501, 501, 18, 0, {}, 1, 1)},
        {"180 is accepted and nothing after it", 501, 501, 1, "D1 D8 D1 D0 D5",
         Record(501, 501, 180, 0, {}, 1, 1)},
        {"179 is accepted although no three darts score it", 501, 501, 1, "D1 D7 D9",
         Record(501, 501, 179, 0, {}, 1, 1)},
        {"a leading 0 has no effect", 501, 501, 1, "D0 D6", Record(501, 501, 6, 0, {}, 1, 1)},
        {"0 and Enter is a turn of no score", 501, 501, 1, "D0 E",
         Record(501, 501, 0, 0, {}, 0, 0)},
        {"leaving 1 is a bust", 61, 501, 1, "D6 D0 E", Record(61, 501, 0, 0, {}, 0, 0)},
        {"going below 0 is a bust", 50, 501, 1, "D6 D0 E", Record(50, 501, 0, 0, {}, 0, 0)},
        {"the commit places the advice of the player now to throw", 300, 100, 1, "D2 E",
         Record(298, 100, 0, 0, {0, 0, 0, 1320, 1220, 0}, 0, 0)},
        {"a digit gives back the darts clicked in the turn", 100, 501, 1, "T120 T320 D4",
         Record(100, 501, 4, 0, {}, 1, 1)},
        {"advice reloaded by Oops counts as darts: slots cleared", 100, 501, 1, "T120 O D5",
         Record(100, 501, 5, 0, {}, 1, 1)},
        {"a click while typing drops the typed number", 501, 501, 1, "D6 T120",
         Record(481, 501, 20, 0, {120, 0, 0, 0, 0, 0}, 1, 0)},
        {"Oops after that click brings the typed number back", 501, 501, 1, "D6 T120 O",
         Record(501, 501, 6, 0, {}, 1, 1)},
        {"Oops after a commit stands the typed number again", 501, 501, 1, "D6 D0 E O",
         Record(501, 501, 60, 0, {}, 1, 1)},
        {"and Enter commits it again", 501, 501, 1, "D6 D0 E O E",
         Record(441, 501, 0, 0, {}, 0, 0)},
        {"the right player types with advice on show", 501, 100, 0, "D5 D9",
         Record(501, 100, 0, 59, {0, 0, 0, 1320, 1220, 0}, 0, 1)},
        {"the right player commits", 501, 100, 0, "D5 D9 E", Record(501, 41, 0, 0, {}, 1, 0)},
        // While typing with advice on show, an undo reloads the advice into the dart variables;
        // the number typed so far must survive the next digit.
        {"a refused digit keeps the number with advice on show", 100, 501, 1, "D1 D8 D1 D0",
         Record(100, 501, 180, 0, {1320, 1220, 0, 0, 0, 0}, 1, 1)},
        {"Oops of the last digit keeps the rest with advice on show", 100, 501, 1, "D6 D0 O D5",
         Record(100, 501, 65, 0, {1320, 1220, 0, 0, 0, 0}, 1, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + std::string(c.script));
        match.InitMatch();
        StartTurn(c.leftScore, c.rightScore, c.leftToThrow);
        Run(c.script);
        EXPECT_EQ(match.state, c.expected);
    }
}

TEST_F(TypedTotalTest, OopsTakesBackOneDigitAtATimeThenBeeps) {
    StartTurn(501, 501, 1);
    const Step steps[] = {{"D6", Record(501, 501, 6, 0, {}, 1, 1)},
                          {"D0", Record(501, 501, 60, 0, {}, 1, 1)},
                          {"O", Record(501, 501, 6, 0, {}, 1, 1)},
                          {"O", Record(501, 501, 0, 0, {}, 1, 0)}};
    RunSteps(steps);
    events.calls.clear();
    Run("O");
    EXPECT_EQ(events.Names(), "click beep(0) redraw");
}

TEST_F(TypedTotalTest, EnterWithNothingTypedDoesNothing) {
    StartTurn(100, 501, 1);
    const MatchState beforeDart = match.state;
    Run("T120");
    const MatchState afterDart = match.state;
    events.calls.clear();
    Run("E");
    EXPECT_EQ(match.state, afterDart);
    EXPECT_EQ(events.Names(), "") << "no click, no redraw";
    EXPECT_EQ(match.HistorySize(), 1u) << "no snapshot";
    Run("O");
    EXPECT_EQ(match.state, beforeDart) << "Oops takes back the dart before the Enter";
}

TEST_F(TypedTotalTest, DigitsOutsideZeroToNineAreIgnored) {
    StartTurn(100, 501, 1);
    Run("D4");
    const MatchState before = match.state;
    events.calls.clear();
    for (const std::int32_t digit : {-1, -9, 10, 99}) {
        match.TypeDigit(digit);
        EXPECT_EQ(match.state, before) << "digit " << digit;
    }
    EXPECT_EQ(events.Names(), "");
    EXPECT_EQ(match.HistorySize(), 1u);
}

TEST_F(TypedTotalTest, ATotalToExactlyZeroWinsWithoutADouble) {
    struct Case {
        std::int32_t leftScore, rightScore, leftToThrow;
        std::string_view script;
        const char* winner;
    };
    const Case cases[] = {{60, 501, 1, "D6 D0 E", "Player left wins"},
                          {169, 501, 1, "D1 D6 D9 E", "Player left wins"},
                          {501, 7, 0, "D7 E", "Player right wins"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        match.InitMatch();
        StartTurn(c.leftScore, c.rightScore, c.leftToThrow);
        const std::int32_t nextStarter = match.nextLegStarter;
        Run(c.script);
        ASSERT_FALSE(events.calls.empty());
        EXPECT_TRUE(events.Names().ends_with(std::string("winner(") + c.winner +
                                             "|We've got winner) redraw redraw"))
            << events.Names();
        EXPECT_EQ(match.state, Record(501, 501, 0, 0, {}, nextStarter, 0));
        EXPECT_EQ(match.HistorySize(), 0u);
    }
}

}  // namespace
