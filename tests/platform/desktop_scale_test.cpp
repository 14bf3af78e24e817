// The whole-pixel scale of the presentation: the desktop's scale rounded to the nearest whole
// number, halves up, and reduced until the board's 640 x 480 fits on the screen divided by it.
#include "platform/sdl/desktop_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace platform_test {
namespace {

using tolvane::platform::LeastScreen;
using tolvane::platform::ParseScaleRule;
using tolvane::platform::RuleScale;
using tolvane::platform::ScaleRule;
using tolvane::platform::WholePixelScale;

// The program's board, the least screen it hands down.
constexpr LeastScreen kBoard{640, 480};

struct ScaleCase {
    double dpi;  // the desktop's dots per inch, 96 being a scale of 1
    int width, height;
    int expected;
};

TEST(WholePixelScale, RoundsHalvesUpAndReducesUntilTheBoardFits) {
    const ScaleCase cases[] = {
        // Scale 1 and the common laptop scales on a full-HD screen.
        {96, 1920, 1080, 1},
        {120, 1920, 1080, 1},  // 125 %
        {144, 1920, 1080, 2},  // 150 %: halves go up
        {168, 1920, 1080, 2},  // 175 %
        {192, 1920, 1080, 2},  // 200 %
        {215, 1920, 1080, 2},  // just under 225 %
        {240, 3840, 2160, 3},  // 250 % on a 4K screen: halves go up
        {288, 3840, 2160, 3},  // 300 %
        {192, 3840, 2160, 2},
        // Reduced until the logical screen holds 640 x 480.
        {192, 1366, 768, 1},   // 683 x 384 is too low
        {288, 1920, 1080, 2},  // 640 x 360 is too low; 960 x 540 fits
        {192, 1280, 960, 2},   // exactly 640 x 480
        {192, 1279, 960, 1},   // 639 wide
        {192, 1280, 959, 1},   // 479 high
        {384, 2560, 1440, 3},  // 4 would leave 360 rows; 3 leaves 480
        {480, 3840, 2160, 4},  // 5 would leave 432 rows
        // Never below 1, whatever the desktop says.
        {48, 1920, 1080, 1},
        {96, 640, 480, 1},
        {192, 320, 240, 1},
        {0, 1920, 1080, 1},
        {-96, 1920, 1080, 1},
        // Very large values are still reduced to what fits.
        {96.0 * 1e9, 3840, 2160, 4},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(WholePixelScale(c.dpi / 96.0, c.width, c.height, kBoard), c.expected)
            << c.dpi << " dpi on " << c.width << " x " << c.height;
    }
}

TEST(WholePixelScale, AScaleThatIsNoNumberCountsAsOne) {
    for (double scale : {std::nan(""), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(WholePixelScale(scale, 3840, 2160, kBoard), 1) << scale;
    }
}

TEST(ScaleRule, TolvaneScaleTakesFitOrAWholeNumberFromOneAndNothingElse) {
    using Kind = ScaleRule::Kind;
    const struct {
        const char* text;
        std::optional<ScaleRule> expected;
    } cases[] = {
        {"fit", ScaleRule{Kind::Fit, 0}},
        {"1", ScaleRule{Kind::Whole, 1}},
        {"3", ScaleRule{Kind::Whole, 3}},
        {"12", ScaleRule{Kind::Whole, 12}},
        {"0", std::nullopt},
        {"-2", std::nullopt},
        {"+2", std::nullopt},
        {"2.5", std::nullopt},
        {"2x", std::nullopt},
        {" 2", std::nullopt},
        {"FIT", std::nullopt},
        {"fit ", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseScaleRule(c.text), c.expected) << "[" << c.text << "]";
}

TEST(ScaleRule, FitTakesTheLargestWholeScaleThatFitsAndANumberIsReducedUntilItFits) {
    using Kind = ScaleRule::Kind;
    const struct {
        ScaleRule rule;
        double desktopScale;
        int width, height;
        int expected;
    } cases[] = {
        // The console's rule and TOLVANE_SCALE=fit: the desktop's scale does not count.
        {{Kind::Fit, 0}, 1.0, 1920, 1080, 2},
        {{Kind::Fit, 0}, 1.0, 3840, 2160, 4},
        {{Kind::Fit, 0}, 3.0, 1920, 1080, 2},
        {{Kind::Fit, 0}, 1.0, 1280, 720, 1},
        {{Kind::Fit, 0}, 1.0, 1280, 960, 2},
        {{Kind::Fit, 0}, 1.0, 640, 480, 1},
        {{Kind::Fit, 0}, 1.0, 320, 240, 1},  // too small for the board: never below 1
        // A whole number: kept where the board fits, else reduced.
        {{Kind::Whole, 1}, 2.0, 3840, 2160, 1},
        {{Kind::Whole, 3}, 1.0, 3840, 2160, 3},
        {{Kind::Whole, 9}, 1.0, 3840, 2160, 4},
        {{Kind::Whole, 2}, 1.0, 1279, 960, 1},
        // The desktop's rule is the one of WholePixelScale.
        {{Kind::Desktop, 0}, 1.0, 3840, 2160, 1},
        {{Kind::Desktop, 0}, 2.0, 3840, 2160, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RuleScale(c.rule, c.desktopScale, c.width, c.height, kBoard), c.expected)
            << "rule " << static_cast<int>(c.rule.kind) << "/" << c.rule.whole << " at "
            << c.desktopScale << " on " << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace platform_test
