// Reading the raster font file laid out in resources/raster_font_format.h, and laying out a line.
//
// A line is laid out as the renderer the font was made with lays it out, so that it looks the same
// pixel for pixel: the pen moves in 1/64 pixel and each glyph stands at the whole pixel left of
// it; the line spans from the pen's start (or the leftmost glyph box) to the furthest of the boxes
// and the pen's end, and from the font's top (or the highest box) to its bottom (or the lowest);
// overlapping glyphs combine their coverage bitwise.
#include "platform/sdl/raster_font.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/sdl/le_reader.h"
#include "resources/raster_font_format.h"

namespace tolvane::platform {
namespace {

namespace format = raster_font_format;

// Far beyond any font or text the program has; larger values mark a damaged file or text.
constexpr int kMaxGlyphs = 4096;
constexpr int kMaxSide = 1024;
constexpr std::int64_t kMaxLineWidth = 1 << 15;
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// Floor division by 64: the whole pixel at or left of a position in 1/64 pixel.
std::int64_t FloorPixel(std::int64_t position) {
    return (position >= 0 ? position : position - 63) / 64;
}

// The code points of the text; each byte that does not begin a well-formed sequence gives one
// kNotUtf8.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codes;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool wellFormed = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        const char32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        wellFormed =
            wellFormed && code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        codes += wellFormed ? code : kNotUtf8;
        i += wellFormed ? length : 1;
    }
    return codes;
}

}  // namespace

std::optional<RasterFont> RasterFont::Read(std::span<const std::uint8_t> bytes) {
    const LeReader in(bytes);
    if (!in.Has(0, format::kHeaderBytes) ||
        !std::equal(format::kMagic.begin(), format::kMagic.end(), bytes.begin())) {
        return std::nullopt;
    }
    RasterFont font;
    font.height_ = static_cast<int>(in.U16(format::kHeight));
    font.ascent_ = static_cast<int>(in.U16(format::kAscent));
    font.lineSkip_ = static_cast<int>(in.U16(format::kLineSkip));
    font.firstCode_ = in.U16(format::kFirstCode);
    const int count = static_cast<int>(in.U16(format::kGlyphCount));
    if (count < 1 || count > kMaxGlyphs || font.height_ > kMaxSide || font.ascent_ > kMaxSide ||
        font.lineSkip_ > kMaxSide) {
        return std::nullopt;
    }
    std::size_t at = format::kHeaderBytes;
    if (!in.Has(at, format::kGlyphRecordBytes * static_cast<std::size_t>(count)))
        return std::nullopt;
    for (int i = 0; i < count; ++i, at += format::kGlyphRecordBytes) {
        Glyph glyph;
        glyph.advance = in.S32(at + format::kAdvance);
        const std::size_t box = at + format::kMeasureBox, ink = at + format::kInkBox;
        glyph.boxLeft = in.S16(box + format::kBoxLeft);
        glyph.boxTop = in.S16(box + format::kBoxTop);
        glyph.boxWidth = static_cast<int>(in.U16(box + format::kBoxWidth));
        glyph.boxRows = static_cast<int>(in.U16(box + format::kBoxRows));
        glyph.inkLeft = in.S16(ink + format::kBoxLeft);
        glyph.inkTop = in.S16(ink + format::kBoxTop);
        glyph.inkWidth = static_cast<int>(in.U16(ink + format::kBoxWidth));
        glyph.inkRows = static_cast<int>(in.U16(ink + format::kBoxRows));
        if (glyph.advance < -kMaxSide * 64 || glyph.advance > kMaxSide * 64 ||
            glyph.boxWidth > kMaxSide || glyph.boxRows > kMaxSide || glyph.inkWidth > kMaxSide ||
            glyph.inkRows > kMaxSide) {
            return std::nullopt;
        }
        font.glyphs_.push_back(glyph);
    }
    if (!in.Has(at, format::kKerningCountBytes))
        return std::nullopt;
    const std::size_t pairs = in.U32(at);
    at += format::kKerningCountBytes;
    if (pairs > static_cast<std::size_t>(count) * static_cast<std::size_t>(count) ||
        !in.Has(at, pairs * format::kKerningRecordBytes)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < pairs; ++i, at += format::kKerningRecordBytes) {
        const Kerning pair{static_cast<std::uint16_t>(in.U16(at + format::kKerningFirst)),
                           static_cast<std::uint16_t>(in.U16(at + format::kKerningSecond)),
                           in.S32(at + format::kKerningAdjustment)};
        const bool sorted = font.kerning_.empty() || font.kerning_.back().Key() < pair.Key();
        if (pair.first >= count || pair.second >= count || !sorted ||
            pair.adjustment < -kMaxSide * 64 || pair.adjustment > kMaxSide * 64) {
            return std::nullopt;
        }
        font.kerning_.push_back(pair);
    }
    for (Glyph& glyph : font.glyphs_) {
        const std::size_t size =
            static_cast<std::size_t>(glyph.inkWidth) * static_cast<std::size_t>(glyph.inkRows);
        if (!in.Has(at, size))
            return std::nullopt;
        glyph.coverage = bytes.subspan(at, size);
        at += size;
    }
    if (at != bytes.size())
        return std::nullopt;
    return font;
}

std::size_t RasterFont::GlyphFor(char32_t code) const {
    const std::size_t box = glyphs_.size() - 1;
    if (code < firstCode_ || code - firstCode_ >= box)
        return box;
    return code - firstCode_;
}

std::int32_t RasterFont::KerningBetween(std::size_t first, std::size_t second) const {
    const auto found =
        std::lower_bound(kerning_.begin(), kerning_.end(), std::pair{first, second},
                         [](const Kerning& pair, const auto& key) { return pair.Key() < key; });
    if (found == kerning_.end() || found->Key() != std::pair{first, second})
        return 0;
    return found->adjustment;
}

RasterFont::Placement RasterFont::Place(std::string_view text) const {
    Placement placement;
    placement.bottom = height_;
    std::int64_t pen = 0;
    std::size_t previous = 0;
    const std::u32string codes = DecodeUtf8(text);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::size_t index = GlyphFor(codes[i]);
        if (i > 0)
            pen += glyphs_[previous].advance + KerningBetween(previous, index);
        const Glyph& glyph = glyphs_[index];
        const auto x = static_cast<int>(FloorPixel(pen));
        placement.pens.emplace_back(&glyph, x);
        placement.left = std::min(placement.left, x + glyph.boxLeft);
        placement.right = std::max(placement.right, x + glyph.boxLeft + glyph.boxWidth);
        placement.top = std::min(placement.top, ascent_ - glyph.boxTop);
        placement.bottom = std::max(placement.bottom, ascent_ - glyph.boxTop + glyph.boxRows);
        previous = index;
        if (FloorPixel(pen) - placement.left > kMaxLineWidth)
            return {};
    }
    if (!codes.empty())
        pen += glyphs_[previous].advance;
    placement.right = std::max(placement.right, static_cast<int>(FloorPixel(pen)));
    return placement;
}

int RasterFont::Width(std::string_view text) const {
    const Placement placement = Place(text);
    return placement.right - placement.left;
}

TextLine RasterFont::Lay(std::string_view text) const {
    const Placement placement = Place(text);
    TextLine line{placement.right - placement.left, placement.bottom - placement.top, {}};
    if (line.width <= 0)
        return {};
    line.coverage.assign(
        static_cast<std::size_t>(line.width) * static_cast<std::size_t>(line.height), 0);
    for (const auto& [glyph, pen] : placement.pens) {
        const int left = pen + glyph->inkLeft - placement.left;
        const int top = ascent_ - glyph->inkTop - placement.top;
        // Ink beyond the measured line is cut off, as the line is all there is to draw on.
        const int fromX = std::max(0, -left), toX = std::min(glyph->inkWidth, line.width - left);
        const int fromY = std::max(0, -top), toY = std::min(glyph->inkRows, line.height - top);
        for (int y = fromY; y < toY; ++y) {
            const std::uint8_t* source =
                glyph->coverage.data() + static_cast<std::size_t>(y) * glyph->inkWidth;
            std::uint8_t* target =
                line.coverage.data() + static_cast<std::size_t>(top + y) * line.width + left;
            for (int x = fromX; x < toX; ++x)
                target[x] |= source[x];
        }
    }
    return line;
}

}  // namespace tolvane::platform
