// The board window's 44 glyph bitmaps, their loading, and DrawGlyph, the one drawing primitive of
// the panel: a plain copy of a glyph into its cell, straight onto the window.
#pragma once

#include <array>

#include "display/glyph_layout.h"
#include "platform/dc.h"

class CWnd;

namespace tolvane {

struct GlyphSet {
    std::array<CBitmap, 40> glyphs;  // big yellow, big red, small yellow, small cyan digits
    CBitmap bigBlank;
    CBitmap smallBlank;
    CBitmap yellowCross;
    CBitmap cyanCross;

    CBitmap& operator[](GlyphIndex index);
};

// Loads all 44 from the program's pictures. A picture that fails to load leaves its glyph empty,
// which draws nothing.
void LoadGlyphs(GlyphSet& set);

// Copies the glyph into the cell at once, inside or outside a paint request. The copy size follows
// the position, not the bitmap.
void DrawGlyph(CWnd& board, CBitmap& glyph, GlyphPosition position);

}  // namespace tolvane
