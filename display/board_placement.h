// The board's size, 640 × 480 (its window and the picture painted into it), and where the board
// window goes: centred in the main window, by truncating division.
#pragma once

#include "platform/types.h"

namespace tolvane {

inline constexpr int kBoardWidth = 640;
inline constexpr int kBoardHeight = 480;

constexpr CRect CenteredBoardRect(int mainWidth, int mainHeight) {
    const int left = (mainWidth - kBoardWidth) / 2;
    const int top = (mainHeight - kBoardHeight) / 2;
    return {left, top, left + kBoardWidth, top + kBoardHeight};
}

}  // namespace tolvane
