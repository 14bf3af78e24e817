// Strict decoding of BMP, ICO and CUR bytes.
#include "tests/support/bitmap_files.h"

#include <stdexcept>

namespace testsupport {
namespace {

// Decodes BMP, ICO and CUR data held in memory into palette indices, colours and, for icons, a
// mask, throwing std::runtime_error at the first departure from the expected layout. The BMP and
// icon decoders each check their own container, then share one path: the info header becomes a
// DibLayout, which tells ReadImage where the palette lies and how to unpack the rows. Parts must
// follow one another without gaps, and the last must end exactly where the data ends. No state is
// kept between calls; offsets count from the start of the span passed in.
constexpr std::uint32_t kInfoHeaderBytes = 40;

// Filled only after the header checks, so the sizes are positive and bitsPerPixel is 1, 4 or 8.
// paletteOffset is 54 in a BMP file (14 + 40) and 40 within an icon image.
struct DibLayout {
    int width;
    int height;  // rows of colour (for icons, half the header's height)
    int bitsPerPixel;
    std::size_t paletteOffset;
    std::size_t paletteEntries;
};

std::runtime_error Malformed(const std::string& what) {
    return std::runtime_error(what);
}

std::int32_t ReadI32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(ReadU32(bytes, offset));
}

// Rows are padded to whole 32-bit words: 17 pixels of 4 bits are 68 bits, (68 + 31) / 32 = 3
// words, 12 bytes.
std::size_t RowBytes(int width, int bitsPerPixel) {
    return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

// Reads the info header at offset; the header's height counts the AND mask rows too when
// withMask is set.
DibLayout ReadInfoHeader(std::span<const std::uint8_t> bytes, std::size_t offset, bool withMask) {
    if (ReadU32(bytes, offset) != kInfoHeaderBytes) {
        throw Malformed("info header size " + std::to_string(ReadU32(bytes, offset)) +
                        ", expected 40");
    }
    const std::int32_t width = ReadI32(bytes, offset + 4);
    const std::int32_t headerHeight = ReadI32(bytes, offset + 8);
    const int planes = ReadU16(bytes, offset + 12);
    const int bits = ReadU16(bytes, offset + 14);
    const std::uint32_t compression = ReadU32(bytes, offset + 16);
    const std::uint32_t coloursUsed = ReadU32(bytes, offset + 32);
    // A negative height would mean rows stored top-down, but ReadRows always flips them, so it is
    // refused here.
    if (width <= 0 || headerHeight <= 0) {
        throw Malformed("size " + std::to_string(width) + " x " + std::to_string(headerHeight) +
                        ", expected positive (bottom-up rows)");
    }
    if (planes != 1)
        throw Malformed("planes " + std::to_string(planes) + ", expected 1");
    // These depths divide 8 evenly, so no pixel straddles two bytes; ReadRows depends on that.
    if (bits != 1 && bits != 4 && bits != 8) {
        throw Malformed("bits per pixel " + std::to_string(bits) + ", expected 1, 4 or 8");
    }
    if (compression != 0)
        throw Malformed("compressed bitmap (" + std::to_string(compression) + ")");
    const std::size_t fullPalette = std::size_t{1} << bits;
    if (coloursUsed > fullPalette)
        throw Malformed("more palette entries than colours");
    if (withMask && headerHeight % 2 != 0)
        throw Malformed("odd height with a mask");
    // With a mask, a header height of 64 means 32 colour rows and 32 mask rows. A colour count of
    // 0 stands for the full palette, 16 entries at 4 bits.
    return {width, withMask ? headerHeight / 2 : headerHeight, bits, offset + kInfoHeaderBytes,
            coloursUsed == 0 ? fullPalette : coloursUsed};
}

// Returns one byte per pixel, top row first and without padding. It serves both the colour rows
// and the 1-bit mask.
std::vector<std::uint8_t> ReadRows(std::span<const std::uint8_t> bytes, std::size_t offset,
                                   int width, int height, int bitsPerPixel) {
    const std::size_t rowBytes = RowBytes(width, bitsPerPixel);
    // This single check covers all the rows, as the loops below index bytes without one.
    if (offset + rowBytes * static_cast<std::size_t>(height) > bytes.size()) {
        throw Malformed("pixel rows run past the end of the data");
    }
    std::vector<std::uint8_t> values(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height));
    const unsigned mask = (1u << bitsPerPixel) - 1;
    for (int row = 0; row < height; ++row) {
        // The first stored row is the bottom of the picture, so row 0 goes to y = height - 1.
        const int y = height - 1 - row;  // bottom row first
        const std::size_t rowStart = offset + rowBytes * static_cast<std::size_t>(row);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit =
                static_cast<std::size_t>(x) * static_cast<std::size_t>(bitsPerPixel);
            const unsigned byte = bytes[rowStart + bit / 8];
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12: byte
            // 1, shift 8 - 4 - 4 = 0, the low half.
            const unsigned shift = 8 - static_cast<unsigned>(bitsPerPixel) - bit % 8;
            values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((byte >> shift) & mask);
        }
    }
    return values;
}

DecodedImage ReadImage(std::span<const std::uint8_t> bytes, const DibLayout& layout,
                       std::size_t pixelOffset) {
    DecodedImage image;
    image.width = layout.width;
    image.height = layout.height;
    image.bitsPerPixel = layout.bitsPerPixel;
    for (std::size_t i = 0; i < layout.paletteEntries; ++i) {
        const std::size_t at = layout.paletteOffset + 4 * i;
        if (at + 4 > bytes.size())
            throw Malformed("palette runs past the end of the data");
        // Entries are stored blue, green, red and a reserved byte; the colour is built red first
        // and the fourth byte is skipped.
        image.palette.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
    }
    image.indices = ReadRows(bytes, pixelOffset, layout.width, layout.height, layout.bitsPerPixel);
    for (std::uint8_t index : image.indices) {
        // A palette may be shorter than the depth allows: with 10 colours at 4 bits, index 12 fits
        // the pixel but has no colour.
        if (index >= image.palette.size())
            throw Malformed("pixel index beyond the palette");
    }
    return image;
}

}  // namespace

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset + 4 > bytes.size())
        throw Malformed("read past the end at " + std::to_string(offset));
    // Little-endian. Each byte is widened to unsigned before the shift, because shifting a
    // promoted int by 24 could reach its sign bit.
    return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
           std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset + 2 > bytes.size())
        throw Malformed("read past the end at " + std::to_string(offset));
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Returns exactly four characters as stored, zero bytes included.
std::string ReadTag(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset + 4 > bytes.size())
        throw Malformed("read past the end at " + std::to_string(offset));
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + 4));
}

DecodedImage DecodeBmpFile(std::span<const std::uint8_t> file) {
    // The size is tested first so that the two letters can be indexed.
    if (file.size() < 14 || file[0] != 'B' || file[1] != 'M')
        throw Malformed("no BM file header");
    if (ReadU32(file, 2) != file.size()) {
        throw Malformed("file header says " + std::to_string(ReadU32(file, 2)) +
                        " bytes, file has " + std::to_string(file.size()));
    }
    const DibLayout layout = ReadInfoHeader(file, 14, false);
    const std::uint32_t pixelOffset = ReadU32(file, 10);
    // Leaves no gap between palette and pixels: a full 4-bit palette puts them at 14 + 40 + 64 =
    // 118.
    if (pixelOffset != layout.paletteOffset + 4 * layout.paletteEntries) {
        throw Malformed("pixel offset " + std::to_string(pixelOffset) +
                        " does not follow the palette");
    }
    const DecodedImage image = ReadImage(file, layout, pixelOffset);
    // ReadRows only refuses rows that run past the end; this comparison also refuses extra bytes
    // after them.
    if (pixelOffset +
            RowBytes(image.width, image.bitsPerPixel) * static_cast<std::size_t>(image.height) !=
        file.size()) {
        throw Malformed("bytes left over after the pixel rows");
    }
    return image;
}

IconFile DecodeIconFile(std::span<const std::uint8_t> file) {
    if (ReadU16(file, 0) != 0)
        throw Malformed("icon directory's reserved word is not 0");
    IconFile icon;
    icon.type = ReadU16(file, 2);
    const int count = ReadU16(file, 4);
    // Images start right after the directory and follow one another: with two entries the first
    // must be at 6 + 32 = 38.
    std::size_t expectedOffset = 6 + 16 * static_cast<std::size_t>(count);
    for (int i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        if (entry + 16 > file.size())
            throw Malformed("directory runs past the end");
        IconDirectoryImage image;
        // One byte cannot hold 256, so the format writes it as 0.
        image.width = file[entry] == 0 ? 256 : file[entry];
        image.height = file[entry + 1] == 0 ? 256 : file[entry + 1];
        image.colourCount = file[entry + 2];
        // The next two fields hold planes and bit count in an icon but the hot spot in a cursor,
        // so they are stored as read for the caller to interpret by type.
        image.planesOrHotSpotX = ReadU16(file, entry + 4);
        image.bitCountOrHotSpotY = ReadU16(file, entry + 6);
        const std::uint32_t size = ReadU32(file, entry + 8);
        const std::uint32_t offset = ReadU32(file, entry + 12);
        if (offset != expectedOffset) {
            throw Malformed("image " + std::to_string(i) + " at " + std::to_string(offset) +
                            ", expected right after the previous one at " +
                            std::to_string(expectedOffset));
        }
        if (offset + size > file.size())
            throw Malformed("image runs past the end of the file");
        // Narrowing to this image makes its offsets start at 0 and stops its reads from running
        // into the next image.
        const std::span<const std::uint8_t> dib = file.subspan(offset, size);
        const DibLayout layout = ReadInfoHeader(dib, 0, true);
        const std::size_t colourOffset = layout.paletteOffset + 4 * layout.paletteEntries;
        image.image = ReadImage(dib, layout, colourOffset);
        // The mask follows the colour rows. For 32 x 32 at 4 bits it starts at 40 + 64 + 512 = 616
        // and takes 128 bytes, so the directory must give a size of 744.
        const std::size_t maskOffset = colourOffset + RowBytes(layout.width, layout.bitsPerPixel) *
                                                          static_cast<std::size_t>(layout.height);
        const std::vector<std::uint8_t> mask =
            ReadRows(dib, maskOffset, layout.width, layout.height, 1);
        if (maskOffset + RowBytes(layout.width, 1) * static_cast<std::size_t>(layout.height) !=
            size) {
            throw Malformed("image " + std::to_string(i) + " size does not match its rows");
        }
        image.image.andMask.assign(mask.begin(), mask.end());
        icon.images.push_back(std::move(image));
        expectedOffset += size;
    }
    // With a count of 0 only a file of exactly 6 bytes passes, giving no images.
    if (expectedOffset != file.size())
        throw Malformed("bytes left over after the last image");
    return icon;
}

}  // namespace testsupport
