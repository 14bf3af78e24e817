// What the panel shows, cell by cell, for a match state and blink phase: the glyph index of every
// cell, worked out without drawing, so the drawing code only copies and tests can check the choice.
#pragma once

#include <array>
#include <cstdint>

#include "display/glyph_layout.h"
#include "rules/dart_code.h"
#include "rules/match_state.h"

namespace tolvane {

// Hundreds, tens and units of a value from 0 to 999 in the given digit colour, leading zeros blank.
std::array<GlyphIndex, 3> NumberCells(std::int32_t value, GlyphIndex digitBase, GlyphIndex blank);

// The multiplier, cross, tens and units cells of one dart slot (a thrown dart, advice with 1000
// added, or nothing).
std::array<GlyphIndex, 4> SlotCells(DartCode code, std::int32_t blinkPhase);

// The glyph colour of a side's score and turn total.
GlyphIndex ScoreColour(const MatchState& state, Side side, std::int32_t blinkPhase);
GlyphIndex TurnTotalColour(const MatchState& state, Side side, std::int32_t blinkPhase);

// The first of the four positions of dart slot 1-6.
GlyphPosition SlotPosition(std::int32_t slot);

}  // namespace tolvane
