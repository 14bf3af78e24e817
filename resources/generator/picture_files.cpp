// Writes BMP, CUR and ICO bytes. The three share the device-independent bitmap: an info header,
// a palette and rows of packed pixels, bottom row first, each row padded to four bytes. Icons and
// cursors follow the colour rows with a 1-bit AND mask (1 lets the screen show through) and count
// both in the header's height.
#include "picture_files.h"

#include <array>
#include <functional>
#include <stdexcept>

#include "byte_writer.h"

namespace {

// Turns pixel grids into complete picture files in memory, with one encoder per format that
// returns the finished bytes. The BMP encoders write headers, palette if there is one, and rows
// straight through. The icon and cursor encoders first build the data of each image, because the
// directory that precedes it must state its size and offset; Directory then joins both. PackRows
// serves low-depth pixels and the masks through a callback, while the 24-bit and 32-bit encoders
// write their channels byte by byte.
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kCursorType = 2;
constexpr std::uint32_t kDirectoryBytes = 6;
constexpr std::uint32_t kDirectoryEntryBytes = 16;

std::uint32_t RowBytes(int width, int bitsPerPixel) {
    // Rounds the row's bits up to whole 32-bit words and converts to bytes: 20 pixels at 4 bits
    // are 80 bits, (80 + 31) / 32 = 3 words, so 12 bytes.
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

std::uint32_t RowsBytes(int width, int height, int bitsPerPixel) {
    return RowBytes(width, bitsPerPixel) * static_cast<std::uint32_t>(height);
}

// Asks valueAt for each pixel once, left to right within a row. The bit depth must divide 8, or
// the full-byte test would be stepped over, and a value must fit in that depth, or it would spill
// into its neighbour's bits.
void PackRows(ByteWriter& out, int width, int height, int bitsPerPixel,
              const std::function<unsigned(int x, int y)>& valueAt) {
    const std::uint32_t rowBytes = RowBytes(width, bitsPerPixel);
    for (int y = height - 1; y >= 0; --y) {
        unsigned byte = 0;
        int bitsInByte = 0;
        std::uint32_t written = 0;
        for (int x = 0; x < width; ++x) {
            // Earlier pixels move to the higher bits, so the leftmost one ends up on top: at 4
            // bits, the values 5 and 11 pack to 0x5B.
            byte = (byte << bitsPerPixel) | valueAt(x, y);
            bitsInByte += bitsPerPixel;
            if (bitsInByte == 8) {
                out.U8(static_cast<std::uint8_t>(byte));
                ++written;
                byte = 0;
                bitsInByte = 0;
            }
        }
        // A row may end inside a byte; its bits are moved to the high end, where readers expect
        // them. At 1 bit, 20 pixels leave 4 bits over, shifted up by 4.
        if (bitsInByte > 0) {
            out.U8(static_cast<std::uint8_t>(byte << (8 - bitsInByte)));
            ++written;
        }
        // Zero bytes complete the row to the length the headers were computed from: 20 pixels at 4
        // bits fill 10 bytes and get 2 more.
        for (; written < rowBytes; ++written)
            out.U8(0);
    }
}

// dibHeight is what the header states, which is not the picture's height when a mask follows.
// pixelBytes must equal what the caller then writes as rows, padding included.
void InfoHeader(ByteWriter& out, int width, int dibHeight, int bitsPerPixel,
                std::uint32_t pixelBytes, std::uint32_t paletteEntries) {
    out.U32(kInfoHeaderBytes);
    out.I32(width);
    out.I32(dibHeight);
    out.U16(1);  // planes
    out.U16(static_cast<std::uint16_t>(bitsPerPixel));
    out.U32(0);  // uncompressed
    out.U32(pixelBytes);
    out.I32(0);  // no preferred resolution
    out.I32(0);
    out.U32(paletteEntries);
    out.U32(0);  // all colours important
}

// Entries are stored blue first with a zero fourth byte, hence the factor 4 in EncodeBmp's pixel
// offset.
void Palette(ByteWriter& out, std::span<const Rgb> colours) {
    for (const Rgb& c : colours) {
        out.U8(c.blue);
        out.U8(c.green);
        out.U8(c.red);
        out.U8(0);
    }
}

unsigned ColourIndex(Colour colour) {
    // Works as a palette index because the enum's order is that of kStandardPalette.
    return static_cast<unsigned>(colour);
}

// An icon or cursor image: colour rows by colourValue, then the AND mask.
std::vector<std::uint8_t> MaskedDib(const MaskedImage& image, int bitsPerPixel,
                                    std::span<const Rgb> palette,
                                    const std::function<unsigned(Colour)>& colourValue) {
    const int w = image.Width(), h = image.Height();
    ByteWriter out;
    InfoHeader(out, w, 2 * h, bitsPerPixel, RowsBytes(w, h, bitsPerPixel) + RowsBytes(w, h, 1),
               static_cast<std::uint32_t>(palette.size()));
    Palette(out, palette);
    PackRows(out, w, h, bitsPerPixel, [&](int x, int y) {
        // Transparent pixels take value 0, black in both palettes passed here. Windows ANDs the
        // screen with the mask and then XORs the colour in, so another value would tint or invert
        // the screen behind.
        return image.IsTransparent(x, y) ? 0u : colourValue(image.Colours().At(x, y));
    });
    PackRows(out, w, h, 1, [&](int x, int y) { return image.IsTransparent(x, y) ? 1u : 0u; });
    return out.Take();
}

// One directory entry with its image data. The last two fields share their place in the file:
// colour planes and bit depth for an icon, hot spot coordinates for a cursor.
struct DirectoryImage {
    std::vector<std::uint8_t> dib;
    int width;
    int height;
    std::uint8_t colourCount;
    std::uint16_t planesOrHotSpotX;
    std::uint16_t bitsOrHotSpotY;
};

std::vector<std::uint8_t> Directory(std::uint16_t type, std::span<const DirectoryImage> images) {
    ByteWriter out;
    out.U16(0);
    out.U16(type);
    out.U16(static_cast<std::uint16_t>(images.size()));
    // Image data begins after the header and all entries: for two images, at 6 + 16 * 2 = 38. Each
    // entry then advances the offset by its own data size.
    auto offset =
        static_cast<std::uint32_t>(kDirectoryBytes + kDirectoryEntryBytes * images.size());
    for (const DirectoryImage& image : images) {
        out.U8(static_cast<std::uint8_t>(image.width));
        out.U8(static_cast<std::uint8_t>(image.height));
        out.U8(image.colourCount);
        out.U8(0);
        out.U16(image.planesOrHotSpotX);
        out.U16(image.bitsOrHotSpotY);
        out.U32(static_cast<std::uint32_t>(image.dib.size()));
        out.U32(offset);
        offset += static_cast<std::uint32_t>(image.dib.size());
    }
    std::vector<std::uint8_t> bytes = out.Take();
    // The data must follow in the order of the entries and without gaps, or the offsets written
    // above would point to the wrong bytes.
    for (const DirectoryImage& image : images) {
        bytes.insert(bytes.end(), image.dib.begin(), image.dib.end());
    }
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const IndexedImage& image) {
    const int w = image.Width(), h = image.Height();
    const std::uint32_t pixelBytes = RowsBytes(w, h, 4);
    // With 16 palette entries of 4 bytes the pixels start at 14 + 40 + 64 = 118.
    const std::uint32_t pixelOffset = kFileHeaderBytes + kInfoHeaderBytes +
                                      4 * static_cast<std::uint32_t>(kStandardPalette.size());
    ByteWriter out;
    out.Tag("BM");
    out.U32(pixelOffset + pixelBytes);
    out.U32(0);  // reserved
    out.U32(pixelOffset);
    InfoHeader(out, w, h, 4, pixelBytes, static_cast<std::uint32_t>(kStandardPalette.size()));
    Palette(out, kStandardPalette);
    PackRows(out, w, h, 4, [&](int x, int y) { return ColourIndex(image.At(x, y)); });
    return out.Take();
}

// Drops the alpha channel, so the picture should already be blended with its background. The at()
// calls throw if samples is shorter than the size requires.
std::vector<std::uint8_t> EncodeTrueColourBmp(const RgbaImage& image) {
    const int w = image.width, h = image.height;
    const std::uint32_t pixelBytes = RowsBytes(w, h, 24);
    const std::uint32_t pixelOffset = kFileHeaderBytes + kInfoHeaderBytes;
    ByteWriter out;
    out.Tag("BM");
    out.U32(pixelOffset + pixelBytes);
    out.U32(0);  // reserved
    out.U32(pixelOffset);
    InfoHeader(out, w, h, 24, pixelBytes, 0);
    // A row of 164 pixels takes 492 bytes and needs no padding; one of 5 takes 15 and gets 1.
    const std::uint32_t padding = RowBytes(w, 24) - static_cast<std::uint32_t>(w) * 3;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                             static_cast<std::size_t>(x)) *
                            4;
            out.U8(image.samples.at(at + 2));
            out.U8(image.samples.at(at + 1));
            out.U8(image.samples.at(at));
        }
        for (std::uint32_t i = 0; i < padding; ++i)
            out.U8(0);
    }
    return out.Take();
}

std::vector<std::uint8_t> EncodeCursor(const MaskedImage& image, int hotSpotX, int hotSpotY) {
    constexpr std::array<Rgb, 2> kMonochrome = {{{0, 0, 0}, {255, 255, 255}}};
    // Maps to positions in kMonochrome. Only opaque pixels reach it, and one in another colour
    // makes the whole encoding fail.
    const auto monochrome = [](Colour colour) {
        if (colour == Colour::kBlack)
            return 0u;
        if (colour == Colour::kWhite)
            return 1u;
        throw std::invalid_argument("a cursor holds only black and white");
    };
    const DirectoryImage cursor{MaskedDib(image, 1, kMonochrome, monochrome),
                                image.Width(),
                                image.Height(),
                                2,
                                static_cast<std::uint16_t>(hotSpotX),
                                static_cast<std::uint16_t>(hotSpotY)};
    return Directory(kCursorType, {&cursor, 1});
}

std::vector<std::uint8_t> EncodeIcon(std::span<const MaskedImage> images) {
    std::vector<DirectoryImage> entries;
    for (const MaskedImage& image : images) {
        // The closing numbers are 16 colours, 1 plane and 4 bits per pixel, matching the palette
        // and depth given to MaskedDib.
        entries.push_back({MaskedDib(image, 4, kStandardPalette, ColourIndex), image.Width(),
                           image.Height(), 16, 1, 4});
    }
    return Directory(kIconType, entries);
}

// Keeps the caller's order of images; a picture of unsuitable size throws before any bytes are
// returned.
std::vector<std::uint8_t> EncodeTrueColourIcon(std::span<const RgbaImage> images) {
    constexpr int kPngSize = 256;
    std::vector<DirectoryImage> entries;
    for (const RgbaImage& image : images) {
        const int w = image.width, h = image.height;
        if (w != h || w < 1 || w > kPngSize)
            throw std::invalid_argument("a true-colour icon picture is square, 1 to 256 pixels");
        // A width or height of 256 is written as 0 in the directory (one byte each).
        if (w == kPngSize) {
            // The largest size is embedded as a whole PNG file instead of a bitmap with mask,
            // which keeps it small. Colour count 0 means that there is no palette.
            entries.push_back({EncodePng(image), 0, 0, 0, 1, 32});
            continue;
        }
        const auto sample = [&image, w](int x, int y, int channel) {
            return image.samples.at(static_cast<std::size_t>((y * w + x) * 4 + channel));
        };
        ByteWriter out;
        InfoHeader(out, w, 2 * h, 32, RowsBytes(w, h, 32) + RowsBytes(w, h, 1), 0);
        for (int y = h - 1; y >= 0; --y) {
            for (int x = 0; x < w; ++x) {
                // Samples are held as red, green, blue, alpha but stored blue first. At 32 bits a
                // row is always a multiple of four bytes, so no padding follows.
                out.U8(sample(x, y, 2));
                out.U8(sample(x, y, 1));
                out.U8(sample(x, y, 0));
                out.U8(sample(x, y, 3));
            }
        }
        // Older readers that ignore the alpha channel draw through the mask where it is clear.
        PackRows(out, w, h, 1, [&](int x, int y) { return sample(x, y, 3) == 0 ? 1u : 0u; });
        entries.push_back({out.Take(), w, h, 0, 1, 32});
    }
    return Directory(kIconType, entries);
}
