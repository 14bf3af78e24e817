// The leg record as one line of text for failure messages; GoogleTest prints MatchState values
// with it.
#pragma once

#include <ostream>
#include <string>

#include "rules/match.h"

// "left 501 right 441 totals 0/60 slots 0 0 0 0 320 0 0 leftToThrow 0 typingTotal 0"
std::string Describe(const MatchState& state);
void PrintTo(const MatchState& state, std::ostream* os);
