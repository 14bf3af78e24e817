// Test support for the match and its commands: effects that record each call with the record it
// saw, the commands as steps of a replay script ("T320 D6 E O N": throw a code, type a digit,
// Enter, Oops, New Leg, each a whole command), a position reached through typed totals, and the
// fixture that starts a turn there.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/commands.h"
#include "rules/match.h"
#include "tests/support/expected_record.h"
#include "tests/support/match_text.h"
#include "tests/support/replay_script.h"

namespace tolvane {

enum class Effect { Click, Redraw, Winner, Beep, Close, Default };
std::string_view NameOf(Effect effect);  // "click", "redraw", …
void PrintTo(Effect effect, std::ostream* out);

struct RecordedEffect {
    Effect effect;
    Side winner;      // for Winner
    MatchState seen;  // the record when the call came
    std::size_t historySize;
};

class RecordingEffects final : public CommandEffects {
  public:
    void Watch(const Match& watchedMatch) { match = &watchedMatch; }
    void PlayClick() override { Record(Effect::Click); }
    void RedrawPanel() override { Record(Effect::Redraw); }
    void ShowWinner(Side winner) override { Record(Effect::Winner, winner); }
    void Beep() override { Record(Effect::Beep); }
    void RequestClose() override { Record(Effect::Close); }
    void DefaultProcessing() override { Record(Effect::Default); }

    // The calls so far as words: "click redraw", "click winner(left) redraw", "close default".
    std::string Names() const;

    std::vector<RecordedEffect> calls;

  private:
    void Record(Effect effect, Side winner = Side::Left);
    const Match* match = nullptr;
};

// Applies one step of a replay script through the commands; false (and no change) for a step it
// does not know.
bool ApplyAction(BoardCommands& commands, std::string_view token);

// Brings a match at the start of a leg to these scores (2 to 501) with this side to throw at the
// start of its turn, through committed typed totals: the thrower's advice placed, no snapshot
// taken (the match takes none by itself).
void PlayTo(Match& match, std::int32_t leftScore, std::int32_t rightScore, Side toThrow);

// One action of a step table and the whole record expected after it.
struct Step {
    std::string_view action;
    MatchState expected;
};

// A match with its commands and recording effects.
class MatchTest : public ::testing::Test {
  protected:
    MatchTest();
    // A new match, played to the given position; the history empty and no calls recorded.
    void StartTurn(std::int32_t leftScore, std::int32_t rightScore, Side toThrow);
    // Runs a script; fails the test on an unknown token.
    void Run(std::string_view script);
    // Runs each step's action and compares the record after it.
    void RunSteps(std::span<const Step> steps);

    Match match;
    RecordingEffects effects;
    BoardCommands commands{match, effects};
};

}  // namespace tolvane
