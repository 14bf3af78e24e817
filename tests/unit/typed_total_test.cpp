// Typed turn totals: digits, the refusal above 180, giving back clicked darts, commits with their
// busts and wins without a double, and Oops digit by digit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "match_support.h"

namespace tolvane {
namespace {

using TypedTotalTest = MatchTest;

constexpr Side L = Side::Left, R = Side::Right;

TEST_F(TypedTotalTest, WorkedExampleADartThenATypedTotal) {
    StartTurn(100, 501, L);
    // The dart takes 100 to 80. The 6 gives those 20 points back and clears the slots, the 0 makes
    // 6 * 10 + 0 = 60, and Enter takes 100 to 40 and passes the turn.
    const Step steps[] = {
        {"T120", Record({.leftScore = 80, .leftTurnTotal = 20, .leftSlots = {120, 1316, 1216}})},
        {"D6", Record({.leftScore = 100, .leftTurnTotal = 6, .typingTotal = true})},
        {"D0", Record({.leftScore = 100, .leftTurnTotal = 60, .typingTotal = true})},
        {"E", Record({.leftScore = 40, .toThrow = R})}};
    RunSteps(steps);
}

// Only the record at the end of each script is compared, so a refused digit shows by its absence:
// 1, 8, 1, 0 gives 1, then 18, then 181 refused, then 180. A field left out of Record keeps its
// value from the start of a leg.
TEST_F(TypedTotalTest, TypesAndCommitsTotals) {
    struct Case {
        const char* name;
        std::int32_t leftScore, rightScore;
        Side toThrow;
        std::string_view script;
        MatchState expected;
    };
    // clang-format off
    const Case cases[] = {
        {"6, 0 and Enter at 501", 501, 501, L, "D6 D0 E", Record({.leftScore = 441, .toThrow = R})},
        {"a digit beyond 180 is refused", 501, 501, L, "D1 D8 D1",
         Record({.leftTurnTotal = 18, .typingTotal = true})},
        {"180 is accepted and nothing after it", 501, 501, L, "D1 D8 D1 D0 D5",
         Record({.leftTurnTotal = 180, .typingTotal = true})},
        {"179 is accepted although no three darts score it", 501, 501, L, "D1 D7 D9",
         Record({.leftTurnTotal = 179, .typingTotal = true})},
        {"a leading 0 has no effect", 501, 501, L, "D0 D6",
         Record({.leftTurnTotal = 6, .typingTotal = true})},
        {"0 and Enter is a turn of no score", 501, 501, L, "D0 E", Record({.toThrow = R})},
        {"leaving 1 is a bust", 61, 501, L, "D6 D0 E", Record({.leftScore = 61, .toThrow = R})},
        {"going below 0 is a bust", 50, 501, L, "D6 D0 E",
         Record({.leftScore = 50, .toThrow = R})},
        {"the commit places the advice of the player now to throw", 300, 100, L, "D2 E",
         Record({.leftScore = 298, .rightScore = 100, .rightSlots = {1320, 1220, 0}, .toThrow = R})},
        {"a digit gives back the darts clicked in the turn", 100, 501, L, "T120 T320 D4",
         Record({.leftScore = 100, .leftTurnTotal = 4, .typingTotal = true})},
        {"advice reloaded by Oops counts as darts: slots cleared", 100, 501, L, "T120 O D5",
         Record({.leftScore = 100, .leftTurnTotal = 5, .typingTotal = true})},
        {"a click while typing drops the typed number", 501, 501, L, "D6 T120",
         Record({.leftScore = 481, .leftTurnTotal = 20, .leftSlots = {120, 0, 0}})},
        {"Oops after that click brings the typed number back", 501, 501, L, "D6 T120 O",
         Record({.leftTurnTotal = 6, .typingTotal = true})},
        {"Oops after a commit stands the typed number again", 501, 501, L, "D6 D0 E O",
         Record({.leftTurnTotal = 60, .typingTotal = true})},
        {"and Enter commits it again", 501, 501, L, "D6 D0 E O E",
         Record({.leftScore = 441, .toThrow = R})},
        {"the right player types with advice on show", 501, 100, R, "D5 D9",
         Record({.rightScore = 100, .rightTurnTotal = 59, .rightSlots = {1320, 1220, 0},
                 .toThrow = R, .typingTotal = true})},
        {"the right player commits", 501, 100, R, "D5 D9 E", Record({.rightScore = 41})},
        // While typing with advice on show, an undo reloads the advice into the dart variables;
        // the number typed so far must survive the next digit.
        {"a refused digit keeps the number with advice on show", 100, 501, L, "D1 D8 D1 D0",
         Record({.leftScore = 100, .leftTurnTotal = 180, .leftSlots = {1320, 1220, 0},
                 .typingTotal = true})},
        {"Oops of the last digit keeps the rest with advice on show", 100, 501, L, "D6 D0 O D5",
         Record({.leftScore = 100, .leftTurnTotal = 65, .leftSlots = {1320, 1220, 0},
                 .typingTotal = true})}};
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + std::string(c.script));
        StartTurn(c.leftScore, c.rightScore, c.toThrow);
        // Runs through the commands, which take the snapshots that the cases with Oops rely on.
        // The totals typed by StartTurn took none, so Oops cannot go back beyond the starting
        // position.
        Run(c.script);
        EXPECT_EQ(match.State(), c.expected);
    }
}

TEST_F(TypedTotalTest, OopsTakesBackOneDigitAtATimeThenBeeps) {
    StartTurn(501, 501, L);
    // Each accepted digit has its own snapshot, so two digits need two Oops. The second one also
    // ends typing and brings back the record of an untouched turn.
    const Step steps[] = {{"D6", Record({.leftTurnTotal = 6, .typingTotal = true})},
                          {"D0", Record({.leftTurnTotal = 60, .typingTotal = true})},
                          {"O", Record({.leftTurnTotal = 6, .typingTotal = true})},
                          {"O", Record({})}};
    RunSteps(steps);
    // Forgets the calls of the four steps, so that the names below come only from the Oops that
    // finds an empty history.
    effects.calls.clear();
    Run("O");
    EXPECT_EQ(effects.Names(), "click beep redraw");
}

TEST_F(TypedTotalTest, EnterWithNothingTypedDoesNothing) {
    StartTurn(100, 501, L);
    // Held as a copy, since a reference would follow the match and make the comparisons below
    // compare the record with itself.
    const MatchState beforeDart = match.State();
    Run("T120");
    const MatchState afterDart = match.State();
    effects.calls.clear();
    Run("E");
    EXPECT_EQ(match.State(), afterDart);
    EXPECT_EQ(effects.Names(), "") << "no click, no redraw";
    // The one entry is the snapshot of the dart.
    EXPECT_EQ(match.HistorySize(), 1u) << "no snapshot";
    // Asks the match directly as well, so the rule is shown to hold in the engine and not just in
    // the command in front of it.
    EXPECT_EQ(match.CommitTypedTotal(), CommitOutcome::NothingTyped);
    EXPECT_EQ(match.State(), afterDart);
    // If Enter had been recorded, this Oops would only return to the record after the dart.
    Run("O");
    EXPECT_EQ(match.State(), beforeDart) << "Oops takes back the dart before the Enter";
}

TEST_F(TypedTotalTest, DigitsOutsideZeroToNineAreIgnored) {
    StartTurn(100, 501, L);
    // With 4 already typed, these digits would make 39, 31, 50 and 139. All of those lie within 0
    // to 180, so the limit on the total would not stop them; only a check of the digit itself
    // does.
    Run("D4");
    const MatchState before = match.State();
    effects.calls.clear();
    for (const std::int32_t digit : {-1, -9, 10, 99}) {
        // Each digit goes through the command and then straight to the match, and both ways must
        // leave the record alone.
        commands.TypeDigit(digit);
        EXPECT_EQ(match.State(), before) << "command with digit " << digit;
        EXPECT_EQ(match.TypeDigit(digit), DigitOutcome::Refused) << "digit " << digit;
        EXPECT_EQ(match.State(), before) << "digit " << digit;
    }
    EXPECT_EQ(effects.Names(), "") << "no click, no redraw";
    // The one entry belongs to the 4 typed at the start.
    EXPECT_EQ(match.HistorySize(), 1u) << "no snapshot";
}

TEST_F(TypedTotalTest, ATotalToExactlyZeroWinsWithoutADouble) {
    struct Case {
        std::int32_t leftScore, rightScore;
        Side toThrow;
        std::string_view script;
        Side winner;
    };
    const Case cases[] = {
        {60, 501, L, "D6 D0 E", L}, {169, 501, L, "D1 D6 D9 E", L}, {501, 7, R, "D7 E", R}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        StartTurn(c.leftScore, c.rightScore, c.toThrow);
        // Read before the script runs, because the win starts the next leg and the alternation
        // moves on. It is right in each case here, as StartTurn initialises the match anew, so the
        // winner has no influence on who starts.
        const Side nextStarter = match.NextLegStarter();
        Run(c.script);
        // Compares only the end of the list, since the calls made for the digits come first and
        // their number differs between the cases.
        EXPECT_TRUE(effects.Names().ends_with("winner(" + std::string(NameOf(c.winner)) +
                                              ") redraw redraw"))
            << effects.Names();
        // The win has already led into a new leg: both scores are back at 501 and nothing is left
        // of the typed total.
        EXPECT_EQ(match.State(), Record({.toThrow = nextStarter}));
        // With the history emptied, Oops cannot bring back the leg that was won.
        EXPECT_EQ(match.HistorySize(), 0u);
    }
}

}  // namespace
}  // namespace tolvane
