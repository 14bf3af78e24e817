// The order of the commands' effects: the snapshot before anything, the click before any change,
// the winner's box before the new leg, the redraw last; and where the click and key handlers put
// the default processing and the close request.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "match_support.h"

namespace tolvane {
namespace {

// Which record a call must see: the one from before the action, the winning one (the winner's
// score 0, the history not yet emptied by the new leg), or the final one.
enum class Seen { Before, Won, After };

// One call the action must make. The test matches these by position, so their order in a list is
// part of the expectation.
struct ExpectedCall {
    Effect effect;
    Seen seen;
};

// The scores and the player to throw start a turn and setup plays it forward unobserved; only the
// calls made by action are compared with the list. The winner is read only for calls marked Won,
// so other rows leave it out.
struct OrderCase {
    const char* name;
    std::int32_t leftScore, rightScore;
    Side toThrow;
    std::string_view setup;
    std::function<void(BoardCommands&)> action;
    // True when the action saves an undo snapshot before its first effect; calls marked Before
    // must then find one more history entry than setup left.
    bool takesSnapshot;
    std::vector<ExpectedCall> calls;
    Side winner = Side::Left;
};

// The lambda copies the view but not its characters, so the token must outlive the returned
// function; the string literals passed here do.
std::function<void(BoardCommands&)> Script(std::string_view token) {
    return [token](BoardCommands& commands) { ApplyAction(commands, token); };
}

std::function<void(BoardCommands&)> ClickAt(int x, int y) {
    return [x, y](BoardCommands& commands) { commands.HandleClick({x, y}); };
}

// Letter and digit keys have virtual-key codes equal to their upper-case characters, so the table
// can pass 'N' or '6' beside the VK_ names.
std::function<void(BoardCommands&)> Key(UINT key) {
    return [key](BoardCommands& commands) { commands.HandleKey(key); };
}

using CallOrderTest = MatchTest;

// In the row of the right player's winning third dart, setup takes 60 down to 20 with two darts of
// 20, and double 10 then leaves 0: the click must see 20, the box 0 and the redraw the record
// after the new leg.
TEST_F(CallOrderTest, TheEffectsOfEachCommandComeInTheirOrderAndSeeTheRightRecord) {
    const Side L = Side::Left, R = Side::Right;
    const ExpectedCall clickBefore{Effect::Click, Seen::Before};
    const ExpectedCall redrawAfter{Effect::Redraw, Seen::After};
    const ExpectedCall winner{Effect::Winner, Seen::Won};
    const ExpectedCall beepBefore{Effect::Beep, Seen::Before};
    const ExpectedCall closeBefore{Effect::Close, Seen::Before};
    // The two handlers differ on leaving: a click in the Exit area runs the default processing
    // first and then asks to close, while key E asks to close first. Where a command has run, the
    // default comes last and sees the final record.
    const ExpectedCall defaultBefore{Effect::Default, Seen::Before};
    const ExpectedCall defaultAfter{Effect::Default, Seen::After};
    // clang-format off
    const OrderCase cases[] = {
        {"a dart", 100, 501, L, "", Script("T120"), true, {clickBefore, redrawAfter}},
        {"a winning dart", 40, 501, L, "", Script("T220"), true,
         {clickBefore, winner, redrawAfter}, L},
        {"a winning third dart of the right player", 501, 60, R, "T120 T120", Script("T210"), true,
         {clickBefore, winner, redrawAfter}, R},
        {"Oops", 100, 501, L, "T120", Script("O"), false, {clickBefore, redrawAfter}},
        {"Oops with nothing to undo", 100, 501, L, "", Script("O"), false,
         {clickBefore, beepBefore, redrawAfter}},
        {"a digit", 100, 501, L, "T120", Script("D6"), true, {clickBefore, redrawAfter}},
        {"a refused digit", 100, 501, L, "D1 D8", Script("D1"), true, {clickBefore, redrawAfter}},
        {"Enter", 100, 501, L, "D6", Script("E"), true, {clickBefore, redrawAfter}},
        {"Enter with nothing typed", 100, 501, L, "T120", Script("E"), false, {}},
        {"Enter that wins", 60, 501, L, "D6 D0", Script("E"), true,
         {clickBefore, winner, redrawAfter, redrawAfter}, L},
        {"Enter that wins for the right player", 501, 45, R, "D4 D5", Script("E"), true,
         {clickBefore, winner, redrawAfter, redrawAfter}, R},
        {"New Leg", 100, 501, L, "T120", Script("N"), false, {redrawAfter}},
        {"the first leg of the board", 100, 501, L, "T120",
         [](BoardCommands& board) { board.StartMatch(); }, false, {redrawAfter}},
        {"a click on the board", 100, 501, L, "", ClickAt(320, 130), true,
         {clickBefore, redrawAfter}},
        {"a click in the New Leg area", 100, 501, L, "T120", ClickAt(50, 460), false,
         {redrawAfter, defaultAfter}},
        {"a click in the Oops area", 100, 501, L, "T120", ClickAt(500, 450), false,
         {clickBefore, redrawAfter, defaultAfter}},
        {"a click in the Exit area", 100, 501, L, "T120", ClickAt(600, 460), false,
         {defaultBefore, closeBefore}},
        {"key N", 100, 501, L, "T120", Key('N'), false, {redrawAfter, defaultAfter}},
        {"key E", 100, 501, L, "T120", Key('E'), false, {closeBefore, defaultBefore}},
        {"key O", 100, 501, L, "T120", Key('O'), false, {clickBefore, redrawAfter, defaultAfter}},
        {"Escape", 100, 501, L, "T120", Key(VK_ESCAPE), false,
         {clickBefore, redrawAfter, defaultAfter}},
        {"Backspace with nothing to undo", 100, 501, L, "", Key(VK_BACK), false,
         {clickBefore, beepBefore, redrawAfter, defaultAfter}},
        {"Enter key", 100, 501, L, "D6", Key(VK_RETURN), true,
         {clickBefore, redrawAfter, defaultAfter}},
        {"Enter key with nothing typed", 100, 501, L, "", Key(VK_RETURN), false, {defaultBefore}},
        {"digit key 6", 100, 501, L, "", Key('6'), true, {clickBefore, redrawAfter, defaultAfter}},
        {"keypad 7", 100, 501, L, "", Key(VK_NUMPAD0 + 7), true,
         {clickBefore, redrawAfter, defaultAfter}},
        {"key A", 100, 501, L, "T120", Key('A'), false, {defaultBefore}},
    };
    // clang-format on
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartTurn(c.leftScore, c.rightScore, c.toThrow);
        Run(c.setup);
        const MatchState before = match.State();
        const std::size_t historyBefore = match.HistorySize() + (c.takesSnapshot ? 1 : 0);
        // Drops whatever was recorded while the turn was being set up, so that index 0 is the
        // action's own first call.
        effects.calls.clear();
        c.action(commands);

        // The loop indexes both lists with one counter, so unequal lengths must end the test here
        // instead of reading past the shorter one.
        ASSERT_EQ(effects.calls.size(), c.calls.size()) << "calls: " << effects.Names();
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            const RecordedEffect& recorded = effects.calls[i];
            SCOPED_TRACE(testing::Message() << "call " << i << " of " << effects.Names());
            EXPECT_EQ(recorded.effect, c.calls[i].effect);
            switch (c.calls[i].seen) {
                case Seen::Before:
                    EXPECT_EQ(recorded.seen, before);
                    EXPECT_EQ(recorded.historySize, historyBefore);
                    break;
                // By the time the action returns, the new leg has replaced this record, so it is
                // checked by its marks: the winner's score at 0 and a history that still holds an
                // entry.
                case Seen::Won: {
                    const MatchState& seen = recorded.seen;
                    EXPECT_EQ(c.winner == L ? seen.leftScore : seen.rightScore, 0);
                    EXPECT_GE(recorded.historySize, 1u) << "the new leg comes after the box";
                    EXPECT_EQ(recorded.winner, c.winner);
                    break;
                }
                // Compared with the match once the action has returned, so a redraw followed by
                // one more change would fail.
                case Seen::After:
                    EXPECT_EQ(recorded.seen, match.State());
                    EXPECT_EQ(recorded.historySize, match.HistorySize());
                    break;
            }
        }
        // The test for an empty list comes first because back() on an empty vector is undefined.
        // Enter with nothing typed and the click in the Exit area both come through here.
        if (c.calls.empty() || c.calls.back().seen == Seen::Before) {
            EXPECT_EQ(match.State(), before) << "an action with no redraw after it changes nothing";
        }
    }
}

}  // namespace
}  // namespace tolvane
