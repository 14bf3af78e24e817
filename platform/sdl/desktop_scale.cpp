// The whole-pixel scale of the presentation, from the desktop's scale and the screen's size.
#include "platform/sdl/desktop_scale.h"

#include <algorithm>
#include <cmath>

namespace tolvane::platform {
namespace {

// The logical screen the board needs: its own 640 x 480.
constexpr int kLeastLogicalWidth = 640;
constexpr int kLeastLogicalHeight = 480;
// Far beyond any screen; keeps the rounding inside an int.
constexpr double kLargestScale = 1000.0;

}  // namespace

int WholePixelScale(double desktopScale, int screenWidth, int screenHeight) {
    if (!std::isfinite(desktopScale) || desktopScale <= 0.0)
        return 1;
    const int rounded = static_cast<int>(std::floor(std::min(desktopScale, kLargestScale) + 0.5));
    // floor(W / k) >= 640 exactly when k <= W / 640, so the reduction is one minimum.
    const int fitting =
        std::min(screenWidth / kLeastLogicalWidth, screenHeight / kLeastLogicalHeight);
    return std::max(1, std::min(rounded, fitting));
}

}  // namespace tolvane::platform
