// Writing the raster font file laid out in raster_font.h.
#include "raster_font.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>

#include "byte_writer.h"

namespace {

// Serialises a font front to back: a fixed header, one metrics record per glyph, the sorted
// kerning table, then all coverage bytes. The bitmaps come last, so the glyphs are walked twice in
// the same order, and a reader finds a bitmap by adding up the ink sizes of the glyphs before it.
// Checked guards each narrowing to 16 bits and throws with the field's name instead of letting the
// value wrap.
template <typename T>
T Checked(long long value, const char* field) {
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw std::invalid_argument(std::string("raster font: ") + field + " out of range");
    return static_cast<T>(value);
}

// The bearings are signed and may be negative, while the sizes are not: a left of -2 is written, a
// width of -2 throws.
void Box(ByteWriter& out, int left, int top, int width, int rows) {
    out.I16(Checked<std::int16_t>(left, "left bearing"));
    out.I16(Checked<std::int16_t>(top, "top bearing"));
    out.U16(Checked<std::uint16_t>(width, "width"));
    out.U16(Checked<std::uint16_t>(rows, "rows"));
}

}  // namespace

std::vector<std::uint8_t> EncodeRasterFont(const RasterFont& font) {
    ByteWriter out;
    out.Tag("TVRF");
    out.U16(Checked<std::uint16_t>(font.height, "height"));
    out.U16(Checked<std::uint16_t>(font.ascent, "ascent"));
    out.U16(Checked<std::uint16_t>(font.lineSkip, "line skip"));
    out.U16(Checked<std::uint16_t>(font.firstCode, "first code"));
    out.U16(Checked<std::uint16_t>(static_cast<long long>(font.glyphs.size()), "glyph count"));
    for (const RasterGlyph& glyph : font.glyphs) {
        // The file stores no bitmap length, so a mismatch would shift each later glyph's bitmap. A
        // glyph without ink passes with 0 x 0 and empty coverage. Two negative sides can multiply
        // to a matching size here, but Box then refuses them.
        if (glyph.coverage.size() !=
            static_cast<std::size_t>(glyph.inkWidth) * static_cast<std::size_t>(glyph.inkRows)) {
            throw std::invalid_argument("raster font: coverage does not match its size");
        }
        out.I32(glyph.advance);
        Box(out, glyph.boxLeft, glyph.boxTop, glyph.boxWidth, glyph.boxRows);
        Box(out, glyph.inkLeft, glyph.inkTop, glyph.inkWidth, glyph.inkRows);
    }
    // Sorts a copy, since the caller's font is const. Pairs (2, 1), (1, 9), (1, 3) are written as
    // (1, 3), (1, 9), (2, 1); duplicates are kept.
    std::vector<KerningPair> kerning = font.kerning;
    std::sort(kerning.begin(), kerning.end(), [](const KerningPair& a, const KerningPair& b) {
        return std::tie(a.first, a.second) < std::tie(b.first, b.second);
    });
    out.U32(static_cast<std::uint32_t>(kerning.size()));
    for (const KerningPair& pair : kerning) {
        out.U16(Checked<std::uint16_t>(pair.first, "kerning glyph"));
        out.U16(Checked<std::uint16_t>(pair.second, "kerning glyph"));
        out.I32(pair.adjustment);
    }
    for (const RasterGlyph& glyph : font.glyphs) {
        for (const std::uint8_t level : glyph.coverage)
            out.U8(level);
    }
    return out.Take();
}
