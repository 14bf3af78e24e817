// Where each glyph cell of the panel lies on the board window, and which of the 44 glyph bitmaps a
// cell shows. Pure data: no drawing here.
#pragma once

#include <cstdint>

namespace tolvane {

// One cell of the panel: 1-6 the big score cells, 101-132 the small slot and total cells.
using GlyphPosition = std::int32_t;

struct CellRect {
    std::int32_t x, y, width, height;
};

// The cell's corner in board-window client coordinates and its size (40 × 60 below 100, else
// 20 × 30). Callers pass only the positions 1-6 and 101-132.
CellRect CellOf(GlyphPosition position);

// Index of a glyph bitmap in the board window's glyph set: digits d at base + d.
enum GlyphIndex : std::int32_t {
    BigYellowDigit = 0,
    BigRedDigit = 10,
    SmallYellowDigit = 20,
    SmallCyanDigit = 30,
    BigBlank = 40,
    SmallBlank = 41,
    YellowCross = 42,
    CyanCross = 43,
    GlyphCount = 44,
};

}  // namespace tolvane
