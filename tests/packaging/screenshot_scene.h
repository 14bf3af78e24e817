// The scene of the README's screenshot: the screen it is taken on, the turns typed to reach it and
// what its panel must show (the board, both scores and the left player's checkout advice).
#pragma once

#include <array>
#include <string>

#include "tests/support/panel_reader.h"

namespace screenshot {

// An 800 x 600 screen: the board window sits at (80, 60), its client area one pixel further in.
inline constexpr int kScreenWidth = 800, kScreenHeight = 600;
inline constexpr int kClientX = 81, kClientY = 61;

// Typed turn totals, left and right in turn: the left player comes to 100, the right stays at 501.
inline constexpr std::array<const char*, 6> kTypedTotals = {"180", "0", "180", "0", "41", "0"};

// The left player to throw at 100 in yellow, advice triple 20 then double 20 in cyan, the right
// player at 501: the blink phase in which the advice shows.
bool ShowsTheScene(const testsupport::PanelReading& reading);

// "left [Y1 Y0 Y0] right [Y5 Y0 Y1] slot 1 [c3 cx c2 c0] slot 2 [...]" for messages.
std::string Describe(const testsupport::PanelReading& reading);

}  // namespace screenshot
