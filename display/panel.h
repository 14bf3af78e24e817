// The panel: both scores, the six dart slots and both turn totals, drawn glyph by glyph from the
// match record in the current blink phase. No memory of what is on screen: every call redraws.
#pragma once

#include <cstdint>

#include "display/glyph_set.h"
#include "rules/match_state.h"

class CWnd;

namespace tolvane {

// What the panel is drawn from, by reference: the board window owns all of it, so one view made
// with the window serves every redraw.
struct PanelView {
    CWnd& board;
    GlyphSet& glyphs;
    const MatchState& state;
    const std::int32_t& blinkPhase;  // toggled by the blink timer
};

void DrawScores(const PanelView& view);
void DrawDartSlot(const PanelView& view, std::int32_t slot, DartCode code);
// The six dart slots in order, left 1 to 3, then right 4 to 6, each from the record.
void DrawDartSlots(const PanelView& view);
void DrawTurnTotals(const PanelView& view);
// DrawScores, DrawDartSlots, DrawTurnTotals.
void RedrawPanel(const PanelView& view);

}  // namespace tolvane
