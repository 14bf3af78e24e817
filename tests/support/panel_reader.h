// Reads the panel of a screenshot back as text, cell by cell, so tests state what a player sees:
// big cells read "_" (blank), "Y4" (yellow 4) or "R4" (red 4); small cells "_", "y2", "c2", "yx"
// (yellow cross) or "cx"; a cell that matches no glyph reads "?".
#pragma once

#include <string>

#include "tests/support/picture.h"

namespace testsupport {

struct PanelReading {
    std::string leftScore, rightScore;  // three big cells, e.g. "_ Y4 Y0"
    std::string slots[7];               // [1..6]: four small cells each, e.g. "y3 yx y2 y0"
    std::string leftTotal, rightTotal;  // three small cells, e.g. "_ y6 y0"
};

// originX, originY: where the board window's client area starts on the screen.
PanelReading ReadPanel(ProgramPictures& pictures, const Picture& screen, int originX, int originY);

}  // namespace testsupport
