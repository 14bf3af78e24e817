// Every text the pointer label can show, over every position of the board window's client area,
// has a reference rendering of the default font in the label's colours, so the default font's
// pixel-for-pixel test covers all of them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "display/board_paint.h"
#include "tests/support/font_samples.h"

namespace tolvane {
namespace {

constexpr std::uint32_t kYellow = 0xFFFF00, kPurple = 0x800080;
constexpr int kClientWidth = 638, kClientHeight = 478;

TEST(PointerLabelText, EveryTextHasAReferenceRenderingInTheLabelsColours) {
    std::set<std::string> texts;
    for (int y = 0; y < kClientHeight; ++y) {
        for (int x = 0; x < kClientWidth; ++x)
            texts.insert(PointerLabelText(x, y));
    }
    EXPECT_EQ(texts.size(), 66u) << "twenty numbers in three rings, two bulls, off the board and "
                                    "three commands";
    const std::vector<testsupport::FontSample> samples = testsupport::DefaultFontSamples();
    for (const std::string& text : texts) {
        const testsupport::FontSample* sample = testsupport::FindSample(samples, text);
        ASSERT_NE(sample, nullptr) << "no reference rendering of \"" << text << "\"";
        EXPECT_EQ(sample->foreground, kYellow) << text;
        EXPECT_EQ(sample->background, kPurple) << text;
    }
}

}  // namespace
}  // namespace tolvane
