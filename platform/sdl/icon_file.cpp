// Decodes .ICO and .CUR files: the directory, then each image's BITMAPINFOHEADER, palette, colour
// rows and AND mask (rows stored bottom up, each padded to four bytes). Every read is checked
// against the file's size.
#include "platform/sdl/icon_file.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/sdl/le_reader.h"

namespace tolvane::platform {
namespace {

// Turns the bytes of an icon or cursor file into top-down ARGB images, then lets a caller choose
// one by width. Each directory entry is decoded in turn through one shared reader, and the first
// image that fails ends the whole decode, so a caller never gets a partial file. Decoding an image
// works out where the palette, colour rows and mask rows start and checks their common end once;
// the pixel loop then reads without further checks.
constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 256;

// Pixels are packed from the high bits down: at 4 bits, x = 3 starts at bit 12, so it is the low
// half of the row's second byte (shift 0). The caller must have checked the row's extent.
std::uint32_t ReadIndexed(const LeReader& in, std::size_t row, int x, int bits) {
    const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
    const std::uint32_t byte = in.U8(row + bit / 8);
    const auto shift = static_cast<unsigned>(8 - bits - static_cast<int>(bit % 8));
    return (byte >> shift) & ((1u << bits) - 1);
}

// Nothing, with the reason in *error.
std::nullopt_t Fail(std::string* error, std::string why) {
    // A null error is accepted and the reason is dropped.
    if (error)
        *error = std::move(why);
    return std::nullopt;
}

std::optional<IconImage> DecodeImage(const LeReader& in, std::size_t offset, std::size_t size,
                                     std::string* error) {
    if (!in.Has(offset, size) || size < kInfoHeaderSize)
        return Fail(error, "image out of file");
    // Must come before the header size test, which would refuse the same four bytes as a bad
    // header.
    if (in.U32(offset) == 0x474E5089u)
        return Fail(error, "PNG images are not supported");
    const std::uint32_t headerSize = in.U32(offset);
    const std::int32_t width = in.S32(offset + 4);
    const std::int32_t doubleHeight = in.S32(offset + 8);
    const std::uint32_t bits = in.U16(offset + 14);
    const std::uint32_t compression = in.U32(offset + 16);
    const std::uint32_t colorsUsed = in.U32(offset + 32);
    if (headerSize < kInfoHeaderSize || headerSize > size)
        return Fail(error, "bad image header");
    // The stored height counts the colour rows and the mask rows together, so a 32-pixel image
    // says 64 and an odd value is refused.
    if (width < 1 || width > kMaxSide || doubleHeight < 2 || doubleHeight > 2 * kMaxSide ||
        doubleHeight % 2 != 0) {
        return Fail(error, "bad image size");
    }
    if (compression != 0)
        return Fail(error, "compressed images are not supported");
    if (bits != 1 && bits != 4) {
        return Fail(error, std::to_string(bits) +
                               " bits per pixel: only 1- and 4-bit images are supported");
    }
    const int height = doubleHeight / 2;
    const int depth = static_cast<int>(bits);
    // A count of zero means a full palette: 16 entries at 4 bits, 2 at 1 bit.
    const std::size_t paletteCount = colorsUsed != 0 ? colorsUsed : (1u << bits);
    if (paletteCount > (1u << bits))
        return Fail(error, "more palette entries than the bits per pixel can name");
    const std::size_t palette = offset + headerSize;
    const std::size_t colorRows = palette + paletteCount * 4;
    const std::size_t colorRowBytes = DibRowBytes(width, depth);
    const std::size_t maskRows = colorRows + colorRowBytes * static_cast<std::size_t>(height);
    const std::size_t maskRowBytes = DibRowBytes(width, 1);
    // The mask comes last, so this one test covers palette and colour rows too. A 32 by 32 image
    // at 4 bits with a 40-byte header needs 40 + 64 + 512 + 128 = 744 bytes.
    if (maskRows + maskRowBytes * static_cast<std::size_t>(height) > offset + size) {
        return Fail(error, "image data out of file");
    }

    IconImage image;
    image.width = width;
    image.height = height;
    image.argb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom up, so with height 32 the top row, y = 0, is stored row 31.
        const auto stored = static_cast<std::size_t>(height - 1 - y);
        const std::size_t colorRow = colorRows + stored * colorRowBytes;
        const std::size_t maskRow = maskRows + stored * maskRowBytes;
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = 0;
            // An index beyond a short palette shows black.
            if (const std::uint32_t index = ReadIndexed(in, colorRow, x, depth);
                index < paletteCount) {
                const std::size_t entry = palette + index * 4;
                // Palette entries are stored blue, green, red; the fourth byte is not read.
                rgb = (in.U8(entry + 2) << 16) | (in.U8(entry + 1) << 8) | in.U8(entry);
            }
            const bool masked = ReadIndexed(in, maskRow, x, 1) != 0;
            // A masked pixel keeps its palette colour under alpha 0.
            image.argb.push_back((masked ? 0u : 0xFF000000u) | rgb);
        }
    }
    return image;
}

}  // namespace

std::optional<IconFile> DecodeIconFile(std::span<const std::uint8_t> bytes, std::string* error) {
    const LeReader in(bytes);
    if (!in.Has(0, kDirectorySize))
        return Fail(error, "file too short");
    const std::uint32_t type = in.U16(2);
    const std::uint32_t count = in.U16(4);
    if (in.U16(0) != 0 || (type != 1 && type != 2) || count == 0)
        return Fail(error, "not an icon or cursor file");
    if (!in.Has(kDirectorySize, count * kEntrySize))
        return Fail(error, "directory out of file");
    IconFile file;
    file.isCursor = type == 2;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = kDirectorySize + i * kEntrySize;
        std::optional<IconImage> image =
            DecodeImage(in, in.U32(entry + 12), in.U32(entry + 8), error);
        if (!image)
            return std::nullopt;
        if (file.isCursor) {
            // In a cursor's entry these two words hold the hotspot. It is clamped into the image,
            // so 40 in a 32-pixel width becomes 31.
            image->hotX = std::min(static_cast<int>(in.U16(entry + 4)), image->width - 1);
            image->hotY = std::min(static_cast<int>(in.U16(entry + 6)), image->height - 1);
        }
        file.images.push_back(std::move(*image));
    }
    return file;
}

const IconImage* PickIconImage(const IconFile& file, int size) {
    // Nearest in width first, then the wider; of equals, the first.
    const auto key = [size](const IconImage& image) {
        // For size 32, widths 16 and 48 are equally far, and -48 sorts before -16, so 48 wins.
        // Height plays no part.
        return std::pair{std::abs(image.width - size), -image.width};
    };
    const auto best = std::min_element(
        file.images.begin(), file.images.end(),
        [&key](const IconImage& a, const IconImage& b) { return key(a) < key(b); });
    // Null for a file without images; otherwise the pointer is into file.images and lasts only as
    // long as that vector is left unchanged.
    return best == file.images.end() ? nullptr : &*best;
}

}  // namespace tolvane::platform
