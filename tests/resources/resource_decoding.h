// Reads the generated resources back for the tests: BMP files, the images inside ICO and CUR
// files, and RIFF WAVE files. Written from the file formats, independently of the generator, and
// strict: anything unexpected throws std::runtime_error saying what was found.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kDarkRed{128, 0, 0};
inline constexpr Rgb kDarkGreen{0, 128, 0};
inline constexpr Rgb kPurple{128, 0, 128};
inline constexpr Rgb kLightGrey{192, 192, 192};
inline constexpr Rgb kDarkGrey{128, 128, 128};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kWhite{255, 255, 255};

// The standard 16-colour palette in its usual order.
extern const std::vector<Rgb> kStandardPalette;

// "purple (128, 0, 128)" for the standard colours, "(r, g, b)" for any other.
std::string ColourName(Rgb colour);
std::ostream& operator<<(std::ostream& out, Rgb colour);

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
