// What must hold of the match between any two inputs, whatever they were, and a readable form of
// the match for failure messages.
#pragma once

#include <string>

#include "rules/match.h"
#include "tests/integration/match_text.h"

// The first rule the match breaks, with the values that break it; "" when every rule holds.
std::string BrokenInvariant(const Match& match);

// The record and the dart variables as one line: "left 501 right 441 totals 0/60 slots ...".
std::string Describe(const Match& match);
std::string Describe(const MatchState& state);
