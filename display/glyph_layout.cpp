// The panel's cell table: three big score cells per side, four small cells per dart slot, three
// small turn-total cells per side (with one unused cell before each total).
#include "display/glyph_layout.h"

namespace tolvane {

CellRect CellOf(GlyphPosition position) {
    if (position < 100) {
        const std::int32_t i = position - 1;  // 0-2 left, 3-5 right
        return {(i < 3 ? 5 : 505) + 45 * (i % 3), 5, 40, 60};
    }
    // Small cells come in rows of four, 20 pixels apart: eight rows, four per side, the left
    // side's rows first (three slot rows and the turn-total row at y 300).
    const std::int32_t i = position - 101;
    const std::int32_t row = i / 4, column = i % 4;
    const std::int32_t left = row < 4 ? 10 : 550;
    const std::int32_t rowY[4] = {180, 210, 240, 300};
    return {left + 20 * column, rowY[row % 4], 20, 30};
}

}  // namespace tolvane
