// File encodings of the pictures: 4-bit BMP files, and the Windows CUR and ICO files of the
// cursor and the icons (device-independent bitmaps with an AND transparency mask).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "indexed_image.h"
#include "png_file.h"

// A complete BMP file: file header, BITMAPINFOHEADER, the standard 16-colour palette and the
// 4-bit pixel rows, bottom row first.
std::vector<std::uint8_t> EncodeBmp(const IndexedImage& image);

// A BMP file of an opaque RGBA picture in 24-bit colour (alpha left out), bottom row first.
std::vector<std::uint8_t> EncodeTrueColourBmp(const RgbaImage& image);

// A CUR file with one monochrome image; the picture may hold only black, white and transparent
// pixels (throws std::invalid_argument otherwise).
std::vector<std::uint8_t> EncodeCursor(const MaskedImage& image, int hotSpotX, int hotSpotY);

// An ICO file with one 4-bit image in the standard palette per picture, in the given order.
std::vector<std::uint8_t> EncodeIcon(std::span<const MaskedImage> images);

// An ICO file of true-colour pictures, in the given order: a 32-bit BGRA bitmap with its AND mask
// for each picture under 256 pixels, and a PNG file for a 256-pixel one, as Windows stores its own
// large icons. Throws std::invalid_argument for a picture that is not square or exceeds 256 pixels.
std::vector<std::uint8_t> EncodeTrueColourIcon(std::span<const RgbaImage> images);
