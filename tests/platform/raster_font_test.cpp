// The raster font on a small made-up font: damaged files are refused; a line places its glyphs by
// advances and kerning in 1/64 pixel, grows for glyphs that reach past the pen's start or the
// font's top and bottom, combines overlapping coverage bitwise, cuts off ink beyond the line and
// draws the box for every character the font lacks.
#include "platform/sdl/raster_font.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace platform_test {
namespace {

using tolvane::platform::RasterFont;
using tolvane::platform::TextLine;

struct Box {
    int left, top, width, rows;
};
struct TestGlyph {
    std::int32_t advance;
    Box box;
    Box ink;
    std::vector<std::uint8_t> coverage;
};
struct TestKerning {
    int first, second;
    std::int32_t adjustment;
};

// The font: height 10, baseline 8 pixels down, glyphs for "A", "B", "C", then the box.
//   A: advance 5.5 pixels, kerned by -1.5 before B; a 2 × 2 ink square inside its box.
//   B: advance 4; its box and ink reach 2 pixels left of the pen.
//   C: advance 2; its box reaches 2 pixels above the font's top and 1 below its bottom.
//   box: advance 3; its ink reaches 2 pixels past the pen's end.
constexpr int kHeight = 10, kAscent = 8, kLineSkip = 12;
const std::vector<TestGlyph> kGlyphs = {
    {352, {0, 8, 4, 8}, {1, 6, 2, 2}, {10, 20, 30, 40}},
    {256, {-2, 8, 4, 8}, {-2, 8, 1, 1}, {0x0F}},
    {128, {0, 10, 2, 13}, {0, 8, 1, 1}, {0xF0}},
    {192, {0, 8, 3, 8}, {2, 8, 3, 1}, {1, 2, 3}},
};
const std::vector<TestKerning> kKerning = {{0, 1, -96}};

void U16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void U32(std::vector<std::uint8_t>& out, std::int64_t value) {
    U16(out, static_cast<int>(value & 0xFFFF));
    U16(out, static_cast<int>((value >> 16) & 0xFFFF));
}
void WriteBox(std::vector<std::uint8_t>& out, const Box& box) {
    U16(out, box.left);
    U16(out, box.top);
    U16(out, box.width);
    U16(out, box.rows);
}

// The file laid out as the resource generator writes it.
std::vector<std::uint8_t> FontFile(const std::vector<TestGlyph>& glyphs,
                                   const std::vector<TestKerning>& kerning) {
    std::vector<std::uint8_t> out = {'T', 'V', 'R', 'F'};
    for (const int value : {kHeight, kAscent, kLineSkip, int{'A'}, static_cast<int>(glyphs.size())})
        U16(out, value);
    for (const TestGlyph& glyph : glyphs) {
        U32(out, glyph.advance);
        WriteBox(out, glyph.box);
        WriteBox(out, glyph.ink);
    }
    U32(out, static_cast<std::int64_t>(kerning.size()));
    for (const TestKerning& pair : kerning) {
        U16(out, pair.first);
        U16(out, pair.second);
        U32(out, pair.adjustment);
    }
    for (const TestGlyph& glyph : glyphs)
        out.insert(out.end(), glyph.coverage.begin(), glyph.coverage.end());
    return out;
}

// The line's coverage as rows of hexadecimal levels, "." for none, for failure messages.
std::string Rows(const TextLine& line) {
    std::ostringstream out;
    for (int y = 0; y < line.height; ++y) {
        out << "\n ";
        for (int x = 0; x < line.width; ++x) {
            const int level = line.coverage[static_cast<std::size_t>(y * line.width + x)];
            if (level == 0)
                out << "  .";
            else
                out << std::setw(3) << std::hex << level << std::dec;
        }
    }
    return out.str();
}

TEST(RasterFont, RefusesADamagedFile) {
    const std::vector<std::uint8_t> good = FontFile(kGlyphs, kKerning);
    ASSERT_TRUE(RasterFont::Read(good).has_value()) << "the undamaged file";
    const auto cut = [&good](std::size_t size) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(size));
    };
    std::vector<std::uint8_t> wrongSignature = good;
    wrongSignature[3] = 'X';
    std::vector<std::uint8_t> noGlyphs = good;
    noGlyphs[12] = noGlyphs[13] = 0;
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"another signature", wrongSignature},
        {"cut inside the header", cut(9)},
        {"no glyphs, not even the box", noGlyphs},
        {"cut inside the glyph records", cut(14 + 20 * 3)},
        {"cut inside the kerning pairs", cut(14 + 20 * 4 + 4 + 3)},
        {"cut inside the coverage", cut(good.size() - 1)},
        {"bytes after the coverage", trailing},
        {"a kerning pair naming a glyph past the last", FontFile(kGlyphs, {{0, 4, -64}})},
        {"kerning pairs out of order", FontFile(kGlyphs, {{1, 0, 64}, {0, 1, 64}})},
        {"the same kerning pair twice", FontFile(kGlyphs, {{0, 1, 64}, {0, 1, 64}})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(RasterFont::Read(c.bytes).has_value()) << c.what;
}

TEST(RasterFont, LaysOutALineAsTheFontsRendererDoes) {
    const std::vector<std::uint8_t> file = FontFile(kGlyphs, kKerning);
    const std::optional<RasterFont> font = RasterFont::Read(file);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->Height(), kHeight);
    EXPECT_EQ(font->Ascent(), kAscent);
    EXPECT_EQ(font->LineSkip(), kLineSkip);

    struct Ink {
        int x, y, level;
    };
    const struct {
        const char* what;
        std::string text;
        int width, height;
        std::vector<Ink> ink;
    } cases[] = {
        {"one glyph: the line ends at the pen's end, 5.5 pixels, rounded down",
         "A",
         5,
         10,
         {{1, 2, 10}, {2, 2, 20}, {1, 3, 30}, {2, 3, 40}}},
        {"the pen moves 5.5 pixels: the second glyph stands at pixel 5",
         "AA",
         11,
         10,
         {{1, 2, 10},
          {2, 2, 20},
          {1, 3, 30},
          {2, 3, 40},
          {6, 2, 10},
          {7, 2, 20},
          {6, 3, 30},
          {7, 3, 40}}},
        {"kerning moves B 1.5 pixels closer, to pixel 4",
         "AB",
         8,
         10,
         {{1, 2, 10}, {2, 2, 20}, {1, 3, 30}, {2, 3, 40}, {2, 0, 0x0F}}},
        {"B reaches 2 pixels left of the start, so the line starts there",
         "BA",
         11,
         10,
         {{0, 0, 0x0F}, {7, 2, 10}, {8, 2, 20}, {7, 3, 30}, {8, 3, 40}}},
        {"C reaches above the top and below the bottom: the text moves down 2",
         "AC",
         7,
         13,
         {{1, 4, 10}, {2, 4, 20}, {1, 5, 30}, {2, 5, 40}, {5, 2, 0xF0}}},
        {"overlapping ink combines bitwise: 0xF0 with 0x0F", "CB", 6, 13, {{0, 2, 0xFF}}},
        {"a character beyond ASCII is the box; ink past the line is cut off",
         "\xC3\xA9",
         3,
         10,
         {{2, 0, 1}}},
        {"a character before the font's first is the box", "@", 3, 10, {{2, 0, 1}}},
        {"a character after the font's last is the box", "D", 3, 10, {{2, 0, 1}}},
        {"an empty text has no pixels", "", 0, 0, {}},
    };
    for (const auto& c : cases) {
        const TextLine line = font->Lay(c.text);
        EXPECT_EQ(font->Width(c.text), c.width) << c.what;
        ASSERT_EQ(line.width, c.width) << c.what;
        ASSERT_EQ(line.height, c.height) << c.what;
        std::vector<std::uint8_t> expected(
            static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height), 0);
        for (const Ink& ink : c.ink)
            expected[static_cast<std::size_t>(ink.y * c.width + ink.x)] =
                static_cast<std::uint8_t>(ink.level);
        EXPECT_TRUE(line.coverage == expected)
            << c.what << "\nexpected:" << Rows({c.width, c.height, expected})
            << "\nlaid out:" << Rows(line);
    }
}

}  // namespace
}  // namespace platform_test
