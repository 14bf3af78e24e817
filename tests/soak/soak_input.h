// One input of the soak: a click, a pointer move, a key (alone or held), a paint request, a timer
// tick or the focus coming back; drawn at random, written as steps of a replay script and read
// back. Never an input that closes the program (the Exit area, the E key): the exit paths have
// their own tests.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "rules/match_state.h"
#include "tests/seam/testing.h"

namespace tolvane {

struct SoakInput {
    enum class Kind { Click, Move, Key, Hold, Paint, Tick, Focus };
    Kind kind = Kind::Tick;
    int x = 0, y = 0;  // Click, Move: board client coordinates, also outside the board window
    int scancode = 0;  // Key, Hold: the physical key; its symbol comes from SDL's keymap
    int repeats = 0;   // Hold: repeated key-down messages after the first
    friend bool operator==(const SoakInput&, const SoakInput&) = default;
};

// What a key means to the board, by the rule the keyboard commands follow: digits by their physical
// key, letters and named keys by their symbol.
struct KeyMeaning {
    enum class Kind { None, NewLeg, Exit, Oops, Enter, Digit };
    Kind kind = Kind::None;
    int digit = 0;
};
KeyMeaning MeaningOf(int scancode);
TestKey KeyOf(int scancode);  // the scancode with its symbol on SDL's keymap (video must be up)

inline constexpr int kClientWidth = 638, kClientHeight = 478;
inline constexpr int kNewLegScancode = 17;  // N

// True inside the board window's client area, where clicks reach the board's handler.
constexpr bool InClientArea(int x, int y) {
    return x >= 0 && y >= 0 && x < kClientWidth && y < kClientHeight;
}

// Seeded random inputs, weighted so that legs are played out and won: darts anywhere, on the
// board and at the advice on show, a few New Leg and Oops clicks, many digits and Enters, held
// keys, paints and ticks.
class RandomInputs {
  public:
    explicit RandomInputs(std::uint64_t seed);
    // The next input for the match as it stands; needs SDL's keymap, so the program must run.
    SoakInput Next(const MatchState& state);

  private:
    std::mt19937_64 random_;
    std::discrete_distribution<std::size_t> pick_;
};

// The inputs as a replay script: "click320,130 move-5,12 key40 hold42,3 paint tick focus"
std::string FormatInputs(const std::vector<SoakInput>& inputs);
// The inputs of a replay script, or nothing (with the offending step in *error).
std::optional<std::vector<SoakInput>> ParseInputs(std::string_view text, std::string* error);

}  // namespace tolvane
