// The raster font file's layout, its one home: the resource generator writes the file
// (generator/raster_font.cpp) and the platform reads it (platform/sdl/raster_font.cpp). It lives
// in resources/ beside ids.h for the same reason: it is the contract between the build-time
// generator and the program, and the generator may include nothing of the program.
//
// The file, all numbers little-endian:
//   the header: "TVRF"; u16 height, u16 ascent, u16 line skip (pixels; the baseline lies ascent
//     pixels below the top); u16 first code, u16 glyph count (glyphs for the codes first ..
//     first + count - 2, then the box that stands for every other character)
//   count glyph records: i32 advance in 1/64 pixel; the box that measuring counts, then the box
//     the coverage bitmap fills, each i16 left of the pen, i16 top above the baseline, u16 width,
//     u16 rows
//   u32 kerning count, then that many records sorted by (first, second): u16 first glyph,
//     u16 second glyph, i32 adjustment of the pen between them in 1/64 pixel
//   the coverage bitmaps, glyph by glyph, width x rows bytes each, row by row, 0 (background) to
//     255 (text colour)
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvane::raster_font_format {

inline constexpr std::string_view kMagic = "TVRF";

// Byte offsets of the header's fields, and its size.
inline constexpr std::size_t kHeight = 4, kAscent = 6, kLineSkip = 8, kFirstCode = 10,
                             kGlyphCount = 12, kHeaderBytes = 14;

// Byte offsets within a glyph record, and its size.
inline constexpr std::size_t kAdvance = 0, kMeasureBox = 4, kInkBox = 12, kGlyphRecordBytes = 20;
// Byte offsets within a box of a glyph record.
inline constexpr std::size_t kBoxLeft = 0, kBoxTop = 2, kBoxWidth = 4, kBoxRows = 6;

// The size of the kerning count, and the byte offsets within a kerning record and its size.
inline constexpr std::size_t kKerningCountBytes = 4;
inline constexpr std::size_t kKerningFirst = 0, kKerningSecond = 2, kKerningAdjustment = 4,
                             kKerningRecordBytes = 8;

}  // namespace tolvane::raster_font_format
