// PNG files of 8-bit RGBA pictures (the icon theme's icons, the README's screenshot): signature,
// chunks with their CRCs and a zlib stream of unfiltered rows. It decodes no PNG.
#pragma once

#include <cstdint>
#include <vector>

// Red, green, blue and alpha per pixel, rows top to bottom, no padding.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> samples;
};

// A complete PNG file. Throws std::invalid_argument when the samples do not fill the picture or a
// side is not positive, std::runtime_error when compression fails.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);
