// Loads the glyph pictures and copies one glyph into its cell through a memory drawing context.
#include "display/glyph_set.h"

#include "platform/window.h"
#include "resources/ids.h"

namespace tolvane {

// Indexes 0 to 39 go straight into the digit array, so SmallCyanDigit + 7 is element 37, while 40
// to 43 name separate members. GlyphCount is not a glyph and must not be passed: the default
// branch would index past the array's end.
CBitmap& GlyphSet::operator[](GlyphIndex index) {
    switch (index) {
        case BigBlank:
            return bigBlank;
        case SmallBlank:
            return smallBlank;
        case YellowCross:
            return yellowCross;
        case CyanCross:
            return cyanCross;
        default:
            return glyphs[static_cast<std::size_t>(index)];
    }
}

void LoadGlyphs(GlyphSet& set) {
    for (int d = 0; d < 10; ++d) {
        // Relies on the ten picture ids of a colour being consecutive and in digit order: for d =
        // 3, element 3 gets kBigYellowDigit0Id + 3 and element 13 gets kBigRedDigit0Id + 3.
        set.glyphs[static_cast<std::size_t>(BigYellowDigit + d)].LoadBitmap(kBigYellowDigit0Id + d);
        set.glyphs[static_cast<std::size_t>(BigRedDigit + d)].LoadBitmap(kBigRedDigit0Id + d);
    }
    for (int d = 0; d < 10; ++d) {
        set.glyphs[static_cast<std::size_t>(SmallYellowDigit + d)].LoadBitmap(kSmallYellowDigit0Id +
                                                                              d);
    }
    for (int d = 0; d < 10; ++d) {
        set.glyphs[static_cast<std::size_t>(SmallCyanDigit + d)].LoadBitmap(kSmallCyanDigit0Id + d);
    }
    set.bigBlank.LoadBitmap(kBigBlankId);
    set.smallBlank.LoadBitmap(kSmallBlankId);
    set.yellowCross.LoadBitmap(kYellowCrossId);
    set.cyanCross.LoadBitmap(kCyanCrossId);
}

void DrawGlyph(CWnd& board, CBitmap& glyph, GlyphPosition position) {
    // For example, position 102 is the second cell of the first small row: x 30, y 180, 20 wide
    // and 30 high.
    const CellRect cell = CellOf(position);
    CDC* window = board.GetDC();
    {
        CDC memory;
        memory.CreateCompatibleDC(window);
        CGdiObject* previous = memory.SelectObject(&glyph);
        window->BitBlt(cell.x, cell.y, cell.width, cell.height, &memory, 0, 0, SRCCOPY);
        // Deselects the glyph so that the next call can select it into a new context; a bitmap can
        // be in only one memory context at a time. The block then ends that context before the
        // window's is released.
        memory.SelectGdiObject(previous);
    }
    board.ReleaseDC(window);
}

}  // namespace tolvane
