// The default raster font as data, and its file. The platform draws text from this file alone: it
// places each glyph's coverage bitmap at the pen, moves the pen by the glyph's advance plus the
// pair's kerning, and blends the text and background colours by the coverage.
//
// The file, all numbers little-endian:
//   "TVRF"                       magic
//   u16 height, u16 ascent, u16 line skip   pixels; the baseline lies ascent pixels below the top
//   u16 first code, u16 count    glyphs for the codes first .. first + count - 2, then the box
//   glyph
//                                that stands for every other character
//   count glyph records, each:
//     i32 advance                in 1/64 pixel
//     i16 left, i16 top, u16 width, u16 rows   the box that measuring counts: left of the pen,
//                                top above the baseline, size in pixels
//     i16 left, i16 top, u16 width, u16 rows   where the coverage bitmap lies, likewise
//   u32 kerning count, then that many records sorted by (first, second):
//     u16 first glyph, u16 second glyph, i32 adjustment of the pen between them, in 1/64 pixel
//   the coverage bitmaps, glyph by glyph, width × rows bytes each, row by row, 0 (background) to
//   255 (text colour)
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

struct RasterFont {
    int height = 0;
    int ascent = 0;
    int lineSkip = 0;
    int firstCode = 0;
    std::vector<RasterGlyph> glyphs;  // the last one is the box
    std::vector<KerningPair> kerning;
};

// Throws std::invalid_argument when a field does not fit its place in the file.
std::vector<std::uint8_t> EncodeRasterFont(const RasterFont& font);
