// How many screen pixels a side each board pixel takes: the desktop's scale as the system reports
// it, in whole pixels, and only as far as the least screen the program needs (its board, which the
// program hands down through engine.h) still fits.
#pragma once

#include <optional>
#include <string_view>

namespace tolvane::platform {

// The least logical screen the program needs; 1 x 1 (nothing to fit) until it says.
struct LeastScreen {
    int width = 1;
    int height = 1;
};

// The whole pixels a side for each logical pixel: the scale rounded to the nearest whole number
// (halves up), reduced while the screen divided by it is smaller than least; never below 1. A
// scale that is not a finite positive number counts as 1.
int WholePixelScale(double desktopScale, int screenWidth, int screenHeight, LeastScreen least);

// What settles the scale: the desktop's (WholePixelScale), the largest whole scale at which the
// least screen fits, or a whole number asked for.
struct ScaleRule {
    enum class Kind { Desktop, Fit, Whole };
    Kind kind = Kind::Desktop;
    int whole = 0;  // Kind::Whole only

    bool operator==(const ScaleRule&) const = default;
};

// The rule a TOLVANE_SCALE value asks for: "fit", or a whole number from 1 written in decimal
// digits only; nothing for any other text.
std::optional<ScaleRule> ParseScaleRule(std::string_view text);

// The whole pixels a side under the rule. A whole number asked for is still reduced until the
// least screen fits (a larger one would cut the board off); never below 1.
int RuleScale(const ScaleRule& rule, double desktopScale, int screenWidth, int screenHeight,
              LeastScreen least);

// The rule in force: TOLVANE_SCALE where it holds one (another value is ignored with one line on
// standard error), else the system's: the largest that fits on the Linux console, which has no
// desktop to tell a scale and is seen from across the room, else the desktop's. Needs SDL's video
// started.
ScaleRule ChosenScaleRule();

}  // namespace tolvane::platform
