// Draws the panel cells chosen by panel_cells through DrawGlyph.
#include "display/panel.h"

#include <span>

#include "display/panel_cells.h"

namespace tolvane {

namespace {

// Puts cells[0] at first and the others at the positions after it, so the cells must be in
// left-to-right order. The span is read only during the call, which lets callers pass a temporary.
void DrawCells(const PanelView& view, std::span<const GlyphIndex> cells, GlyphPosition first) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        DrawGlyph(view.board, view.glyphs[cells[i]], first + static_cast<GlyphPosition>(i));
    }
}

}  // namespace

void DrawScores(const PanelView& view) {
    const MatchState& s = view.state;
    // The left score starts at position 1 and the right one at 4, the first cell with x 505.
    DrawCells(view, NumberCells(s.leftScore, ScoreColour(s, Side::Left, view.blinkPhase), BigBlank),
              1);
    DrawCells(view,
              NumberCells(s.rightScore, ScoreColour(s, Side::Right, view.blinkPhase), BigBlank), 4);
}

void DrawDartSlot(const PanelView& view, std::int32_t slot, DartCode code) {
    DrawCells(view, SlotCells(code, view.blinkPhase), SlotPosition(slot));
}

void DrawDartSlots(const PanelView& view) {
    // Slots count from 1, so element 0 of dartSlots is not drawn here.
    for (std::int32_t slot = 1; slot <= 6; ++slot) {
        DrawDartSlot(view, slot, view.state.dartSlots[static_cast<std::size_t>(slot)]);
    }
}

void DrawTurnTotals(const PanelView& view) {
    const MatchState& s = view.state;
    // Starts at 114, not 113, to skip the unused cell at the head of the row: 114 lies at x 30, y
    // 300. The right total likewise starts at 130, at x 570.
    DrawCells(
        view,
        NumberCells(s.leftTurnTotal, TurnTotalColour(s, Side::Left, view.blinkPhase), SmallBlank),
        114);
    DrawCells(
        view,
        NumberCells(s.rightTurnTotal, TurnTotalColour(s, Side::Right, view.blinkPhase), SmallBlank),
        130);
}

// Needs no paint request and leaves the board picture alone, because each glyph copy overwrites
// its cell. Unlike PaintBoard, it draws the turn totals too.
void RedrawPanel(const PanelView& view) {
    DrawScores(view);
    DrawDartSlots(view);
    DrawTurnTotals(view);
}

}  // namespace tolvane
