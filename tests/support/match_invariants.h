// What must hold of the match between any two commands, whatever they were: one table of named
// rules, shared by the seeded random sequences of the unit tests and the soak of the running
// program, with the thrower's score and total that they and their checks are stated in.
#pragma once

#include <cstdint>
#include <string>

#include "rules/match.h"

namespace tolvane {

// The remaining score and the turn total of the side to throw.
std::int32_t ThrowerScore(const MatchState& state);
std::int32_t ThrowerTotal(const MatchState& state);

// The first rule the match breaks, with the match described; "" when every rule holds.
std::string BrokenInvariant(const Match& match);

}  // namespace tolvane
