// Writing the raster font file laid out in resources/raster_font_format.h.
#include "raster_font.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>

#include "byte_writer.h"
#include "resources/raster_font_format.h"

namespace {

namespace format = tolvane::raster_font_format;

// The value arrives as a long long, so it meets T's limits before any narrowing: for
// std::uint16_t, 65536 and -1 throw instead of wrapping to 0 and 65535.
template <typename T>
T Checked(long long value, const char* field) {
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw std::invalid_argument(std::string("raster font: ") + field + " out of range");
    return static_cast<T>(value);
}

// One fixed-size part of the file, each field written at its offset in the layout.
template <std::size_t Bytes>
class Record {
  public:
    // Low byte first whatever the host's byte order: 0x0102 is stored as 02 01. An offset past the
    // end of the record throws from at().
    void U16(std::size_t at, std::uint16_t value) {
        bytes_.at(at) = static_cast<std::uint8_t>(value & 0xFF);
        bytes_.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
    }
    // The cast keeps the two's complement bits, so -2 is stored as FE FF.
    void I16(std::size_t at, std::int16_t value) { U16(at, static_cast<std::uint16_t>(value)); }
    void U32(std::size_t at, std::uint32_t value) {
        U16(at, static_cast<std::uint16_t>(value & 0xFFFF));
        U16(at + 2, static_cast<std::uint16_t>(value >> 16));
    }
    void I32(std::size_t at, std::int32_t value) { U32(at, static_cast<std::uint32_t>(value)); }
    // Copies to offset 0 without a length check, so the tag may not be longer than Bytes.
    void Tag(std::string_view tag) { std::copy(tag.begin(), tag.end(), bytes_.begin()); }
    void AppendTo(ByteWriter& out) const {
        for (const std::uint8_t byte : bytes_)
            out.U8(byte);
    }

  private:
    std::array<std::uint8_t, Bytes> bytes_{};
};

using GlyphRecord = Record<format::kGlyphRecordBytes>;

// The field offsets count from the start of the box: with the ink box at 12, its rows land at 18,
// the last two bytes of the 20-byte record.
void Box(GlyphRecord& record, std::size_t at, int left, int top, int width, int rows) {
    record.I16(at + format::kBoxLeft, Checked<std::int16_t>(left, "left bearing"));
    record.I16(at + format::kBoxTop, Checked<std::int16_t>(top, "top bearing"));
    record.U16(at + format::kBoxWidth, Checked<std::uint16_t>(width, "width"));
    record.U16(at + format::kBoxRows, Checked<std::uint16_t>(rows, "rows"));
}

}  // namespace

// Parts are appended strictly in file order, since the layout stores no offsets to them. A bad
// field throws before anything is returned, so the caller gets no partial file.
std::vector<std::uint8_t> EncodeRasterFont(const RasterFontData& font) {
    ByteWriter out;
    Record<format::kHeaderBytes> header;
    header.Tag(format::kMagic);
    header.U16(format::kHeight, Checked<std::uint16_t>(font.height, "height"));
    header.U16(format::kAscent, Checked<std::uint16_t>(font.ascent, "ascent"));
    header.U16(format::kLineSkip, Checked<std::uint16_t>(font.lineSkip, "line skip"));
    header.U16(format::kFirstCode, Checked<std::uint16_t>(font.firstCode, "first code"));
    header.U16(format::kGlyphCount,
               Checked<std::uint16_t>(static_cast<long long>(font.glyphs.size()), "glyph count"));
    header.AppendTo(out);
    for (const RasterGlyph& glyph : font.glyphs) {
        // A reader can find a bitmap only by adding up the sizes before it, so one wrong length
        // would shift all later glyphs. A glyph without ink, 0 x 0 with empty coverage, passes.
        if (glyph.coverage.size() !=
            static_cast<std::size_t>(glyph.inkWidth) * static_cast<std::size_t>(glyph.inkRows)) {
            throw std::invalid_argument("raster font: coverage does not match its size");
        }
        GlyphRecord record;
        record.I32(format::kAdvance, glyph.advance);
        Box(record, format::kMeasureBox, glyph.boxLeft, glyph.boxTop, glyph.boxWidth,
            glyph.boxRows);
        Box(record, format::kInkBox, glyph.inkLeft, glyph.inkTop, glyph.inkWidth, glyph.inkRows);
        record.AppendTo(out);
    }
    // The font is const, so a copy is sorted; (1, 5) comes before (2, 3). Duplicate pairs are
    // kept.
    std::vector<KerningPair> kerning = font.kerning;
    std::sort(kerning.begin(), kerning.end(), [](const KerningPair& a, const KerningPair& b) {
        return std::tie(a.first, a.second) < std::tie(b.first, b.second);
    });
    Record<format::kKerningCountBytes> count;
    // Written even without kerning, as four zero bytes.
    count.U32(0, static_cast<std::uint32_t>(kerning.size()));
    count.AppendTo(out);
    for (const KerningPair& pair : kerning) {
        Record<format::kKerningRecordBytes> record;
        record.U16(format::kKerningFirst, Checked<std::uint16_t>(pair.first, "kerning glyph"));
        record.U16(format::kKerningSecond, Checked<std::uint16_t>(pair.second, "kerning glyph"));
        record.I32(format::kKerningAdjustment, pair.adjustment);
        record.AppendTo(out);
    }
    // A second pass in the same order as the records, which is what matches each bitmap to its
    // glyph.
    for (const RasterGlyph& glyph : font.glyphs) {
        for (const std::uint8_t level : glyph.coverage)
            out.U8(level);
    }
    return out.Take();
}
