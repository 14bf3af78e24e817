// Reads the program's picture files back for the tests: BMP files and the images inside ICO and
// CUR files, plus the little-endian reads their formats and RIFF WAVE files need. Written from the
// file formats, independently of the resource generator and of the platform layer's own decoders
// (which the tests check against it), and strict: anything unexpected throws std::runtime_error
// saying what was found.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tests/support/palette.h"

namespace testsupport {

// A decoded device-independent bitmap, rows top to bottom.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices;
    // Empty for a plain BMP; for icon and cursor images, true where the AND mask is set.
    std::vector<bool> andMask;

    std::uint8_t Index(int x, int y) const { return indices[Offset(x, y)]; }
    Rgb At(int x, int y) const { return palette.at(Index(x, y)); }
    bool Transparent(int x, int y) const { return andMask[Offset(x, y)]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  private:
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

// A BMP file: "BM" file header whose size and pixel offset agree with the bytes, a
// BITMAPINFOHEADER, an uncompressed bottom-up bitmap.
DecodedImage DecodeBmpFile(std::span<const std::uint8_t> file);

// One entry of an ICO (type 1) or CUR (type 2) directory, with its image decoded.
struct IconDirectoryImage {
    int width = 0;
    int height = 0;
    int colourCount = 0;
    int planesOrHotSpotX = 0;
    int bitCountOrHotSpotY = 0;
    DecodedImage image;
};

struct IconFile {
    int type = 0;
    std::vector<IconDirectoryImage> images;
};

IconFile DecodeIconFile(std::span<const std::uint8_t> file);

// Little-endian reads that throw when they run past the end.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t offset);
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t offset);
std::string ReadTag(std::span<const std::uint8_t> bytes, std::size_t offset);

}  // namespace testsupport
