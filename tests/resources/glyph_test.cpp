// The glyphs: two colours each with the ink inside its box, the same shapes in every ink, ten
// clearly different digits per set, broad strokes, and plain blanks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "picture_probes.h"
#include "resources/ids.h"

namespace {

using namespace testsupport;

// A run of pictures with consecutive ids: glyph i of a set is picture firstId + i, which for the
// digit sets is also the digit's value.
struct GlyphSet {
    const char* name;
    std::int32_t firstId;
    int count;
    Rgb ink;
    // Edges included. All ink must stay inside this box, and digits must also touch its top and
    // bottom rows.
    Box inkBox;
};

const GlyphSet kBigYellowDigits{
    "big yellow digits", kBigYellowDigit0Id, 10, kYellow, {4, 5, 34, 52}};
const GlyphSet kBigRedDigits{"big red digits", kBigRedDigit0Id, 10, kRed, {4, 5, 34, 52}};
const GlyphSet kSmallYellowDigits{
    "small yellow digits", kSmallYellowDigit0Id, 10, kYellow, {2, 2, 17, 25}};
const GlyphSet kSmallCyanDigits{"small cyan digits", kSmallCyanDigit0Id, 10, kCyan, {2, 2, 17, 25}};
const GlyphSet kYellowCross{"yellow cross", kYellowCrossId, 1, kYellow, {3, 14, 18, 29}};
const GlyphSet kCyanCross{"cyan cross", kCyanCrossId, 1, kCyan, {3, 14, 18, 29}};

// The crosses are left out because the tests using this list load ten glyphs from each set. Both
// lists copy the sets above and so must stay below them, as objects in one file are initialised in
// the order they are defined.
const GlyphSet kDigitSets[] = {kBigYellowDigits, kBigRedDigits, kSmallYellowDigits,
                               kSmallCyanDigits};
const GlyphSet kAllSets[] = {kBigYellowDigits, kBigRedDigits, kSmallYellowDigits,
                             kSmallCyanDigits, kYellowCross,  kCyanCross};

Box WholeOf(const DecodedImage& image) {
    return {0, 0, image.width - 1, image.height - 1};
}

// The glyph's pixels as ink (true) or background.
std::vector<bool> InkMask(const DecodedImage& image) {
    // Filled row by row, so pixel (x, y) is at y * width + x. StrokeWidthAt and the brush test
    // index it that way.
    std::vector<bool> ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            ink.push_back(image.At(x, y) != kPurple);
    }
    return ink;
}

// Draws the glyph as text, one line for each row, so that a failure message shows its shape.
std::string Picture(const DecodedImage& image) {
    std::string text;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            text += image.At(x, y) == kPurple ? '.' : '#';
        text += '\n';
    }
    return text;
}

TEST(Glyphs, EachHoldsPurpleAndItsInkWithTheInkInsideItsBox) {
    for (const GlyphSet& set : kAllSets) {
        for (int i = 0; i < set.count; ++i) {
            const DecodedImage glyph = ProgramPicture(set.firstId + i);
            // Adds the set and id to any failure in this round of the loop, so the messages below
            // need not repeat them.
            SCOPED_TRACE(std::string(set.name) + ", id " + std::to_string(set.firstId + i));
            const auto foreign = BoundsWhere(glyph, WholeOf(glyph),
                                             [&](Rgb c) { return c != kPurple && c != set.ink; });
            EXPECT_FALSE(foreign) << "colours other than purple and " << set.ink << " at "
                                  << *foreign;
            const auto ink = BoundsOf(glyph, WholeOf(glyph), set.ink);
            // Has to be an ASSERT, since the next check dereferences the box.
            ASSERT_TRUE(ink) << "no ink at all";
            EXPECT_TRUE(set.inkBox.Contains(*ink))
                << "ink at " << *ink << ", expected within " << set.inkBox << "\n"
                << Picture(glyph);
        }
    }
}

TEST(Glyphs, DigitsStandFromTheTopToTheBottomOfTheirBox) {
    for (const GlyphSet& set : kDigitSets) {
        for (int digit = 0; digit <= 9; ++digit) {
            const DecodedImage glyph = ProgramPicture(set.firstId + digit);
            const auto ink = BoundsOf(glyph, WholeOf(glyph), set.ink);
            ASSERT_TRUE(ink);
            // The test above only keeps the ink within the box. Equality here makes all digits
            // equally tall, 48 rows for the big sets and 24 for the small ones.
            EXPECT_EQ(ink->top, set.inkBox.top) << set.name << ", digit " << digit;
            EXPECT_EQ(ink->bottom, set.inkBox.bottom) << set.name << ", digit " << digit;
        }
    }
}

TEST(Glyphs, BlanksArePlainPurple) {
    for (std::int32_t id : {kBigBlankId, kSmallBlankId}) {
        const DecodedImage blank = ProgramPicture(id);
        const auto ink = BoundsWhere(blank, WholeOf(blank), [](Rgb c) { return c != kPurple; });
        EXPECT_FALSE(ink) << "blank " << id << " has non-purple pixels at " << *ink;
    }
}

TEST(Glyphs, EveryInkHasTheSameShapes) {
    // Holds references to the sets defined above, which live as long as the program. Both sets of
    // a pair need the same count, as the loop below runs to the model's.
    struct Pair {
        const GlyphSet& model;
        const GlyphSet& copy;
    };
    const Pair pairs[] = {{kBigYellowDigits, kBigRedDigits},
                          {kSmallYellowDigits, kSmallCyanDigits},
                          {kYellowCross, kCyanCross}};
    for (const Pair& pair : pairs) {
        for (int i = 0; i < pair.model.count; ++i) {
            const DecodedImage model = ProgramPicture(pair.model.firstId + i);
            const DecodedImage copy = ProgramPicture(pair.copy.firstId + i);
            // Comparing masks leaves the ink's colour out, so yellow and red digits are equal when
            // the same pixels differ from purple.
            EXPECT_EQ(InkMask(model), InkMask(copy))
                << pair.copy.name << " glyph " << i << " differs from the " << pair.model.name
                << ":\n"
                << Picture(model) << "\n"
                << Picture(copy);
        }
    }
}

// Two digits read as different at a glance only when part of their ink stands clear of the
// other's: pixels merely shifted by one do not count.
TEST(Glyphs, TheTenDigitsOfEachSetDifferClearly) {
    // The share is taken of the pixels inked in either digit: where the two together cover 500, at
    // least 30 must stand clear.
    constexpr double kLeastClearShare = 0.06;
    for (const GlyphSet& set : kDigitSets) {
        std::vector<DecodedImage> digits;
        for (int digit = 0; digit <= 9; ++digit)
            digits.push_back(ProgramPicture(set.firstId + digit));
        const int width = digits[0].width, height = digits[0].height;
        // Positions outside the picture count as background, which lets inkNear look past the
        // edges without checks of its own.
        const auto inked = [&](int digit, int x, int y) {
            return x >= 0 && y >= 0 && x < width && y < height && digits[digit].At(x, y) != kPurple;
        };
        const auto inkNear = [&](int digit, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (inked(digit, x + dx, y + dy))
                        return true;
                }
            }
            return false;
        };
        for (int a = 0; a <= 9; ++a) {
            // Starting at a + 1 compares each pair once and no digit with itself, 45 pairs for a
            // set.
            for (int b = a + 1; b <= 9; ++b) {
                int clear = 0, either = 0;
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        either += inked(a, x, y) || inked(b, x, y);
                        // A pixel counts when one digit has ink there and the other has none on it
                        // or on its eight neighbours. The two halves cannot both hold, because
                        // each needs the other digit's ink to be absent, so a pixel adds at most
                        // one.
                        clear += (inked(a, x, y) && !inkNear(b, x, y)) ||
                                 (inked(b, x, y) && !inkNear(a, x, y));
                    }
                }
                EXPECT_GE(clear, kLeastClearShare * either)
                    << set.name << ": only " << clear << " of the " << either << " inked pixels of "
                    << a << " and " << b << " stand clear of the other digit\n"
                    << Picture(digits[a]) << "\n"
                    << Picture(digits[b]);
            }
        }
    }
}

// The width of the stroke through an ink pixel: the shortest run of ink through it across the
// four directions, diagonal runs scaled to distance.
double StrokeWidthAt(const std::vector<bool>& ink, int width, int height, int x, int y) {
    // Pixels beyond the picture count as background, which ends a run at the edge and keeps the
    // index within the mask.
    const auto inked = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < width && py < height &&
               ink[static_cast<std::size_t>(py * width + px)];
    };
    // Four directions are enough because each is followed both ways, forwards with + and backwards
    // with -.
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    // A start value larger than any run can measure, so the first direction always replaces it.
    double narrowest = width + height;
    for (const auto& step : steps) {
        // The pixel itself is counted once here and both loops start one step away. The caller
        // must pass an ink pixel, as this one is counted without a test.
        int run = 1;
        for (int s = 1; inked(x + s * step[0], y + s * step[1]); ++s)
            ++run;
        for (int s = 1; inked(x - s * step[0], y - s * step[1]); ++s)
            ++run;
        // A diagonal step covers the square root of 2 pixels. In an upright bar 6 wide the level
        // run is 6 and a diagonal one about 6 * 1.41 = 8.5, so the width found is 6.
        const double scale = (step[0] != 0 && step[1] != 0) ? std::sqrt(2.0) : 1.0;
        narrowest = std::min(narrowest, run * scale);
    }
    return narrowest;
}

TEST(Glyphs, DigitsAreLetteredWithABroadBrush) {
    struct Brush {
        const GlyphSet& set;
        double narrowest;
        double broadest;
    };
    // Only the yellow sets are measured; the test that every ink has the same shapes carries the
    // result over to red and cyan.
    const Brush brushes[] = {{kBigYellowDigits, 6.0, 7.5}, {kSmallYellowDigits, 3.0, 4.0}};
    for (const Brush& brush : brushes) {
        for (int digit = 0; digit <= 9; ++digit) {
            const DecodedImage glyph = ProgramPicture(brush.set.firstId + digit);
            const std::vector<bool> ink = InkMask(glyph);
            std::vector<double> widths;
            for (int y = 0; y < glyph.height; ++y) {
                for (int x = 0; x < glyph.width; ++x) {
                    if (ink[static_cast<std::size_t>(y * glyph.width + x)]) {
                        widths.push_back(StrokeWidthAt(ink, glyph.width, glyph.height, x, y));
                    }
                }
            }
            // Puts only the middle element in its sorted place, which is all the median needs. The
            // median keeps the few pixels at stroke ends and crossings, where runs are unusually
            // short or long, from deciding the result.
            std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
            const double median = widths[widths.size() / 2];
            EXPECT_GE(median, brush.narrowest) << brush.set.name << ", digit " << digit;
            EXPECT_LE(median, brush.broadest) << brush.set.name << ", digit " << digit;
        }
    }
}

}  // namespace
