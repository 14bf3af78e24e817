// The match in words for failure messages: the record's thirteen values in their order, the
// match with its dart variables and history, and the names of the rules' enumerations and of the
// command areas. GoogleTest prints these types with the PrintTo functions here, found by
// argument-dependent lookup.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "geometry/command_areas.h"
#include "rules/match.h"

namespace tolvane {

// "left 501 right 441 totals 0/60 slots 0 0 0 0 320 0 0 leftToThrow 0 typingTotal 0"
std::string Describe(const MatchState& state);
// The record, then " darts 120 1316 1216 history 3".
std::string Describe(const Match& match);

std::string_view NameOf(RingKind kind);  // "double ring"; "no ring kind" outside the enumeration
std::string_view NameOf(Side side);      // "left", "right"
std::string_view NameOf(DartOutcome outcome);
std::string_view NameOf(CommandArea area);

void PrintTo(const MatchState& state, std::ostream* out);
void PrintTo(RingKind kind, std::ostream* out);
void PrintTo(Side side, std::ostream* out);
void PrintTo(DartOutcome outcome, std::ostream* out);
void PrintTo(CommandArea area, std::ostream* out);

}  // namespace tolvane
