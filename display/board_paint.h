// The board window's paint (picture, scores and dart slots) and the pointer label, which names the
// segment or command under the pointer in the strip at the top centre.
#pragma once

#include <cstdint>
#include <string>

#include "display/panel.h"
#include "platform/types.h"

namespace tolvane {

// Answers a paint request: the board picture, then the scores and the six dart slots. The turn
// totals come back with the next blink tick or redraw.
void PaintBoard(const PanelView& view);

// What the label says for a pointer position: "Off the board", "double 20", "single bull",
// "New Leg", …
std::string PointerLabelText(std::int32_t x, std::int32_t y);

// Clears the label strip and writes the label for the position, yellow on purple.
void ShowPointerLabel(CWnd& board, CPoint position, COLORREF textColor, COLORREF backColor);

}  // namespace tolvane
