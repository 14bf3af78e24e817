// The default raster font: glyph coverage bitmaps with advances, bearings and kerning, read in
// place from the file the resource generator writes, and laid out into a line of coverage. No font
// engine runs: glyphs are placed by whole pixels and their bitmaps combined.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvane::platform {

// One line of text: its size in pixels and the coverage of each pixel, 0 (background) to 255
// (text colour), row by row. A text with no width has no pixels.
struct TextLine {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

class RasterFont {
  public:
    // The font in the file, or nothing when the bytes are not a complete, consistent raster font.
    // The coverage is read in place: the bytes must outlive the font.
    static std::optional<RasterFont> Read(std::span<const std::uint8_t> bytes);

    int Height() const { return height_; }
    int Ascent() const { return ascent_; }
    int LineSkip() const { return lineSkip_; }

    // The width of the UTF-8 text's line, which alignment goes by; 0 when it draws nothing.
    int Width(std::string_view text) const;
    // The text's line. Every character the font lacks, and every byte that is not UTF-8, draws as
    // the font's box.
    TextLine Lay(std::string_view text) const;

  private:
    struct Glyph {
        std::int32_t advance = 0;  // 1/64 pixel
        int boxLeft = 0, boxTop = 0, boxWidth = 0, boxRows = 0;
        int inkLeft = 0, inkTop = 0, inkWidth = 0, inkRows = 0;
        std::span<const std::uint8_t> coverage;
    };
    struct Kerning {
        std::uint16_t first;
        std::uint16_t second;
        std::int32_t adjustment;  // 1/64 pixel

        std::pair<std::size_t, std::size_t> Key() const { return {first, second}; }
    };
    // Where each glyph's pen falls, in whole pixels from the line's origin, and the line's extent.
    struct Placement {
        std::vector<std::pair<const Glyph*, int>> pens;
        int left = 0, right = 0, top = 0, bottom = 0;
    };

    Placement Place(std::string_view text) const;
    std::size_t GlyphFor(char32_t code) const;
    std::int32_t KerningBetween(std::size_t first, std::size_t second) const;

    int height_ = 0;
    int ascent_ = 0;
    int lineSkip_ = 0;
    char32_t firstCode_ = 0;
    std::vector<Glyph> glyphs_;  // the last one is the box
    std::vector<Kerning> kerning_;
};

}  // namespace tolvane::platform
