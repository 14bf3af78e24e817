// Which glyph each panel cell gets, and where the cells are, checked without drawing.
#include <gtest/gtest.h>

#include <string>

#include "display/board_paint.h"
#include "display/panel_cells.h"

namespace tolvane {
namespace {

// Cells in the panel-reading notation: "_" blank, "y2"/"c2" small digits, "yx"/"cx" crosses,
// "Y4"/"R4" big digits.
std::string Name(GlyphIndex g) {
    // Blanks and crosses return before the arithmetic below, which only suits digit glyphs. Both
    // blank sizes become "_", so an expected string can't tell a big blank from a small one.
    if (g == BigBlank || g == SmallBlank)
        return "_";
    if (g == YellowCross)
        return "yx";
    if (g == CyanCross)
        return "cx";
    // Digit glyphs run in tens, one ten per colour: glyph 27 gives colour[2] and 7, so "y7". An
    // index of 40 or more would read past the array.
    const char* colour[] = {"Y", "R", "y", "c"};
    return colour[g / 10] + std::to_string(g % 10);
}

template <std::size_t N>
std::string Names(const std::array<GlyphIndex, N>& cells) {
    std::string s;
    for (std::size_t i = 0; i < N; ++i)
        s += (i ? " " : "") + Name(cells[i]);
    return s;
}

// A code over 1000 draws the code without the 1000 in cyan, and in phase 1 not at all: 1216 is 2 x
// 16 in phase 0 and four blanks in phase 1. Yellow codes ignore the phase.
TEST(SlotCells, EachClassOfCode) {
    struct Case {
        DartCode code;
        std::int32_t phase;
        const char* cells;
    };
    // A ring with number 0 (100, 200, 300) stays blank, as do -1 and 403. The bulls are written as
    // 25 and 2 x 25, and 402 is a lone cross.
    const Case cases[] = {
        {0, 0, "_ _ _ _"},       {-1, 0, "_ _ _ _"},       {100, 0, "_ _ _ _"},
        {200, 0, "_ _ _ _"},     {300, 0, "_ _ _ _"},      {403, 0, "_ _ _ _"},
        {105, 0, "_ _ _ y5"},    {120, 1, "_ _ y2 y0"},    {210, 0, "y2 yx y1 y0"},
        {320, 1, "y3 yx y2 y0"}, {305, 0, "y3 yx _ y5"},   {400, 0, "_ _ y2 y5"},
        {401, 0, "y2 yx y2 y5"}, {402, 1, "_ _ _ yx"},     {1216, 0, "c2 cx c1 c6"},
        {1216, 1, "_ _ _ _"},    {1401, 0, "c2 cx c2 c5"}, {1320, 0, "c3 cx c2 c0"},
        {1101, 0, "_ _ _ c1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(SlotCells(c.code, c.phase)), c.cells)
            << "code " << c.code << " phase " << c.phase;
    }
}

TEST(NumberCells, SuppressLeadingZeros) {
    struct Case {
        std::int32_t value;
        const char* big;
    };
    // Only zeros before the first other digit go blank: 60 loses one, 100 keeps both of its own,
    // and 0 keeps its last so the number never vanishes.
    const Case cases[] = {{501, "Y5 Y0 Y1"}, {60, "_ Y6 Y0"},   {7, "_ _ Y7"},
                          {0, "_ _ Y0"},     {100, "Y1 Y0 Y0"}, {180, "Y1 Y8 Y0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Names(NumberCells(c.value, BigYellowDigit, BigBlank)), c.big) << c.value;
    }
}

TEST(PanelColours, ScoreOfThePlayerToThrowIsRedInPhaseOneTypedTotalCyan) {
    // All zero means the right side is to throw and no total is being typed.
    MatchState s{};
    s.leftToThrow = 1;
    EXPECT_EQ(ScoreColour(s, Side::Left, 1), BigRedDigit);
    EXPECT_EQ(ScoreColour(s, Side::Left, 0), BigYellowDigit);
    EXPECT_EQ(ScoreColour(s, Side::Right, 1), BigYellowDigit);
    EXPECT_EQ(TurnTotalColour(s, Side::Left, 1), SmallYellowDigit) << "not typing";
    s.typingTotal = 1;
    // Cyan needs all three conditions: typing, this side to throw, and phase 1. The checks below
    // drop the phase, then the side.
    s.leftToThrow = 0;
    EXPECT_EQ(TurnTotalColour(s, Side::Right, 1), SmallCyanDigit);
    EXPECT_EQ(TurnTotalColour(s, Side::Right, 0), SmallYellowDigit);
    EXPECT_EQ(TurnTotalColour(s, Side::Left, 1), SmallYellowDigit);
}

TEST(CellOf, PositionTable) {
    struct Case {
        GlyphPosition position;
        CellRect rect;
    };
    // Small cells go four to a row, 20 apart: 128 is 11 after 117, so row 2, column 3, at (550 +
    // 60, 180 + 60). The fourth row lies 60 below the third, not 30.
    const Case cases[] = {
        {1, {5, 5, 40, 60}},       {3, {95, 5, 40, 60}},      {4, {505, 5, 40, 60}},
        {6, {595, 5, 40, 60}},     {101, {10, 180, 20, 30}},  {108, {70, 210, 20, 30}},
        {112, {70, 240, 20, 30}},  {113, {10, 300, 20, 30}},  {116, {70, 300, 20, 30}},
        {117, {550, 180, 20, 30}}, {128, {610, 240, 20, 30}}, {129, {550, 300, 20, 30}},
        {132, {610, 300, 20, 30}},
    };
    for (const Case& c : cases) {
        const CellRect r = CellOf(c.position);
        EXPECT_TRUE(r.x == c.rect.x && r.y == c.rect.y && r.width == c.rect.width &&
                    r.height == c.rect.height)
            << "position " << c.position << ": got (" << r.x << ", " << r.y << ") " << r.width
            << "x" << r.height;
    }
    // Slots count from 1, so entry 0 is filler. The step from 109 to 117 skips 113 to 116, the
    // left side's fourth row.
    const GlyphPosition firstOfSlot[] = {0, 101, 105, 109, 117, 121, 125};
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(SlotPosition(slot), firstOfSlot[slot]);
}

TEST(PointerLabelText, SegmentsAndCommands) {
    struct Case {
        int x, y;
        const char* text;
    };
    // (420, 157) is 100 right of and 100 above the first point, on the diagonal where 18 and 4
    // meet, and must read 18.
    const Case cases[] = {
        {320, 257, "double bull"},   {320, 280, "single bull"}, {320, 130, "triple 20"},
        {320, 200, "single 20"},     {320, 60, "double 20"},    {320, 160, "single 20"},
        {10, 10, "Off the board"},   {50, 460, "New Leg"},      {500, 445, "Oops"},
        {600, 470, "Exit"},          {320, 445, "double 3"},    {89, 460, "Off the board"},
        {570, 460, "Off the board"}, {420, 157, "single 18"},   {114, 257, "double 11"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointerLabelText(c.x, c.y), c.text) << "(" << c.x << ", " << c.y << ")";
    }
}

}  // namespace
}  // namespace tolvane
