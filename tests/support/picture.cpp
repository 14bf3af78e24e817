// Decodes the program's BMP resources for tests and matches screen cells against glyphs.
#include "tests/support/picture.h"

#include "resources/resource_table.h"

namespace testsupport {
namespace {

std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

}  // namespace

std::optional<Picture> DecodeBmp(std::span<const std::uint8_t> file) {
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const std::uint32_t dataOffset = U32(file, 10);
    const std::uint32_t headerSize = U32(file, 14);
    const auto width = static_cast<std::int32_t>(U32(file, 18));
    const auto rawHeight = static_cast<std::int32_t>(U32(file, 22));
    const std::uint32_t bits = U16(file, 28);
    const std::uint32_t compression = U32(file, 30);
    if ((bits != 4 && bits != 8) || compression != 0 || width <= 0 || rawHeight == 0) {
        return std::nullopt;
    }
    std::uint32_t colours = U32(file, 46);
    if (colours == 0) colours = 1u << bits;
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    if (file.size() < dataOffset + stride * static_cast<std::size_t>(height) ||
        file.size() < 14 + headerSize + colours * 4) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> palette(colours);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = 14 + headerSize + i * 4;
        palette[i] = (static_cast<std::uint32_t>(file[at + 2]) << 16) |
                     (static_cast<std::uint32_t>(file[at + 1]) << 8) | file[at];
    }
    Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                                               static_cast<std::size_t>(height))};
    for (int y = 0; y < height; ++y) {
        const std::size_t row = dataOffset + stride * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t byte = file[row + static_cast<std::size_t>(x * static_cast<int>(bits) / 8)];
            const std::uint32_t index = bits == 8 ? byte : (x % 2 == 0 ? byte >> 4 : byte & 0x0F);
            if (index >= colours) return std::nullopt;
            picture.pixels[static_cast<std::size_t>(y * width + x)] = palette[index];
        }
    }
    return picture;
}

const Picture& ProgramPictures::Get(int id) {
    auto found = decoded.find(id);
    if (found == decoded.end()) {
        found = decoded.emplace(id, DecodeBmp(FindProgramResource("BITMAP", id)).value_or(Picture{}))
                    .first;
    }
    return found->second;
}

bool CellShows(const Picture& screen, int left, int top, const Picture& glyph, int w, int h) {
    if (glyph.width < w || glyph.height < h) return false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!screen.Contains(left + x, top + y) ||
                screen.At(left + x, top + y) != glyph.At(x, y)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<int> IdentifyCell(ProgramPictures& pictures, const Picture& screen, int left, int top,
                                int w, int h, std::span<const int> candidateIds) {
    for (int id : candidateIds) {
        if (CellShows(screen, left, top, pictures.Get(id), w, h)) return id;
    }
    return std::nullopt;
}

std::string GlyphName(std::optional<int> id) {
    if (!id) return "no glyph";
    const int v = *id;
    if (v >= 132 && v <= 141) return "small yellow " + std::to_string(v - 132);
    if (v == 142) return "small yellow cross";
    if (v >= 143 && v <= 152) return "small cyan " + std::to_string(v - 143);
    if (v == 153) return "small cyan cross";
    if (v >= 154 && v <= 163) return "big yellow " + std::to_string(v - 154);
    if (v >= 164 && v <= 173) return "big red " + std::to_string(v - 164);
    if (v == 174) return "big blank";
    if (v == 175) return "small blank";
    return "picture " + std::to_string(v);
}

}  // namespace testsupport
