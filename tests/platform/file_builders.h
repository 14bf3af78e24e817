// Builds the file formats the platform reads (4-bit BMP, .ICO/.CUR, 8-bit PCM WAV) byte by byte,
// so the tests need no resource program and no image library.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/types.h"

namespace platform_test {

using Bytes = std::vector<std::uint8_t>;

// The colour at this index of the standard 16-colour palette, as the layer gives colours.
COLORREF StandardColor(int index);
inline constexpr int kBlack = 0, kPurple = 5, kLightGrey = 7, kDarkGrey = 8, kRed = 9, kYellow = 11,
                     kCyan = 14, kWhite = 15;

// A complete BMP file of width × height pixels, 4 bits each; index(x, y) gives the palette index
// of the pixel at (x, y) counted from the top.
Bytes MakeBmp4(int width, int height, const std::function<int(int x, int y)>& index);

struct IconPicture {
    int size;                                // width and height
    int bits;                                // 1 (black and white) or 4 (standard palette)
    std::function<int(int x, int y)> index;  // palette index, or -1 for transparent
};
// A .ICO file (or a .CUR file with the hot spot) holding the pictures in order.
Bytes MakeIconFile(bool cursor, const std::vector<IconPicture>& pictures, int hotX = 0,
                   int hotY = 0);

// A RIFF PCM WAVE file, 8-bit mono at 22050 samples per second, with a fact chunk.
Bytes MakeWave8(const std::vector<std::uint8_t>& samples);

}  // namespace platform_test
