// What must hold of the match between any two commands, whatever they were: one table of named
// rules, shared by the seeded random sequences of the unit tests and the soak of the running
// program.
#pragma once

#include <string>

#include "rules/match.h"

namespace tolvane {

// The first rule the match breaks, with the match described; "" when every rule holds.
std::string BrokenInvariant(const Match& match);

}  // namespace tolvane
