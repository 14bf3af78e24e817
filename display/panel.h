// The panel: both scores, the six dart slots and both turn totals, drawn glyph by glyph from the
// match state in the current blink phase. No memory of what is on screen: every call redraws.
#pragma once

#include <cstdint>

#include "display/glyph_set.h"
#include "rules/match.h"

class CWnd;

struct PanelView {
    CWnd& board;
    GlyphSet& glyphs;
    const MatchState& state;
    std::int32_t blinkPhase;
};

void DrawScores(const PanelView& view);
void DrawDartSlot(const PanelView& view, std::int32_t slot, DartCode code);
void DrawTurnTotals(const PanelView& view);
// DrawScores, the six slots in order, DrawTurnTotals.
void RedrawPanel(const PanelView& view);
