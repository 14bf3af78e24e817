// The whole-pixel scale of the presentation, from the desktop's scale, the screen's size and the
// rule the user or the system sets.
#include "platform/sdl/desktop_scale.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tolvane::platform {
namespace {

// Far beyond any screen; keeps the rounding inside an int.
constexpr double kLargestScale = 1000.0;

// The largest whole scale at which the least screen fits on the screen, at least 1.
// floor(W / k) >= w exactly when k <= W / w, so it is one minimum.
int LargestFitting(int screenWidth, int screenHeight, LeastScreen least) {
    return std::max(1, std::min(screenWidth / std::max(1, least.width),
                                screenHeight / std::max(1, least.height)));
}

}  // namespace

int WholePixelScale(double desktopScale, int screenWidth, int screenHeight, LeastScreen least) {
    if (!std::isfinite(desktopScale) || desktopScale <= 0.0)
        return 1;
    const int rounded = static_cast<int>(std::floor(std::min(desktopScale, kLargestScale) + 0.5));
    return std::max(1, std::min(rounded, LargestFitting(screenWidth, screenHeight, least)));
}

std::optional<ScaleRule> ParseScaleRule(std::string_view text) {
    if (text == "fit")
        return ScaleRule{ScaleRule::Kind::Fit, 0};
    int whole = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, whole);
    // Digits only: from_chars takes a leading minus sign, which no scale has.
    if (text.empty() || text.front() == '-' || failure != std::errc{} || stop != end || whole < 1)
        return std::nullopt;
    return ScaleRule{ScaleRule::Kind::Whole, whole};
}

int RuleScale(const ScaleRule& rule, double desktopScale, int screenWidth, int screenHeight,
              LeastScreen least) {
    switch (rule.kind) {
        case ScaleRule::Kind::Fit:
            return LargestFitting(screenWidth, screenHeight, least);
        case ScaleRule::Kind::Whole:
            return std::max(1,
                            std::min(rule.whole, LargestFitting(screenWidth, screenHeight, least)));
        case ScaleRule::Kind::Desktop:
            break;
    }
    return WholePixelScale(desktopScale, screenWidth, screenHeight, least);
}

ScaleRule ChosenScaleRule() {
    const char* asked = SDL_getenv("TOLVANE_SCALE");
    if (asked && *asked) {
        if (const std::optional<ScaleRule> rule = ParseScaleRule(asked))
            return *rule;
        std::fprintf(stderr,
                     "tolvane: TOLVANE_SCALE=%s is neither a whole number from 1 nor fit; "
                     "ignored\n",
                     asked);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "KMSDRM") == 0)
        return {ScaleRule::Kind::Fit, 0};
    return {};
}

}  // namespace tolvane::platform
