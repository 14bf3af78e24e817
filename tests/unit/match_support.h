// Test support for the match rules: a MatchEvents that records each call with the record it saw,
// a fixture that starts a turn at chosen scores, and the action script of the fixtures
// ("T320 D6 E O N": throw a code, type a digit, Enter, Oops, New Leg).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/match.h"

void PrintTo(const MatchState& state, std::ostream* out);

enum class Call { Click, Redraw, Winner, Beep };

struct RecordedCall {
    Call call;
    std::string text;     // winner text, or the beep type
    std::string caption;  // winner caption
    MatchState seen;      // the record when the call came
    std::size_t historySize;
};

class RecordingEvents final : public MatchEvents {
  public:
    void Watch(const Match& watchedMatch) { match = &watchedMatch; }
    void PlayClick() override { Record(Call::Click, "", ""); }
    void RedrawPanel() override { Record(Call::Redraw, "", ""); }
    void ShowWinner(const char* text, const char* caption) override {
        Record(Call::Winner, text, caption);
    }
    void MessageBeep(unsigned type) override { Record(Call::Beep, std::to_string(type), ""); }

    // The calls so far as words: "click redraw", "click winner(Player left wins|...) redraw".
    std::string Names() const;

    std::vector<RecordedCall> calls;

  private:
    void Record(Call call, std::string text, std::string caption);
    const Match* match = nullptr;
};

// Applies one script token to the match; false (and no change) for a token it does not know.
bool ApplyAction(Match& match, std::string_view token);
std::vector<std::string_view> SplitScript(std::string_view script);

// One action of a step table and the whole record expected after it.
struct Step {
    std::string_view action;
    MatchState expected;
};

// A match past its initialisation, with the given scores and thrower at the start of a turn and
// the thrower's advice placed, the history empty and no calls recorded.
class MatchTest : public ::testing::Test {
  protected:
    MatchTest();
    void StartTurn(std::int32_t leftScore, std::int32_t rightScore, std::int32_t leftToThrow);
    // Runs a script; fails the test on an unknown token.
    void Run(std::string_view script);
    // Runs each step's action and compares the record after it.
    void RunSteps(std::span<const Step> steps);
    std::array<DartCode, 3> Darts() const { return {match.dart1, match.dart2, match.dart3}; }

    RecordingEvents events;
    Match match{events};
};

// A record written out field by field, for expectations: slots 1-6, slot 0 is always 0.
MatchState Record(std::int32_t leftScore, std::int32_t rightScore, std::int32_t leftTurnTotal,
                  std::int32_t rightTurnTotal, std::array<DartCode, 6> slots,
                  std::int32_t leftToThrow, std::int32_t typingTotal);
