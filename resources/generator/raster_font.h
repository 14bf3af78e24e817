// The default raster font as data, and its file. The platform draws text from this file alone: it
// places each glyph's coverage bitmap at the pen, moves the pen by the glyph's advance plus the
// pair's kerning, and blends the text and background colours by the coverage.
//
// The file's layout is resources/raster_font_format.h.
#pragma once

#include <cstdint>
#include <vector>

struct RasterGlyph {
    std::int32_t advance = 0;
    int boxLeft = 0, boxTop = 0, boxWidth = 0, boxRows = 0;
    int inkLeft = 0, inkTop = 0, inkWidth = 0, inkRows = 0;
    std::vector<std::uint8_t> coverage;
};

struct KerningPair {
    int first = 0;
    int second = 0;
    std::int32_t adjustment = 0;
};

struct RasterFontData {
    int height = 0;
    int ascent = 0;
    int lineSkip = 0;
    int firstCode = 0;
    std::vector<RasterGlyph> glyphs;  // the last one is the box
    std::vector<KerningPair> kerning;
};

// Throws std::invalid_argument when a field does not fit its place in the file.
std::vector<std::uint8_t> EncodeRasterFont(const RasterFontData& font);
