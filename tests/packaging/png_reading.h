// Reads PNG files back for the packaging tests through libpng, a decoder independent of the
// program's own PNG writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "png_file.h"
#include "tests/support/picture.h"

namespace packaging_test {

// The file as 8-bit RGBA, whatever its colour type; throws std::runtime_error with libpng's
// message when it is not a valid PNG.
RgbaImage ReadPng(const std::filesystem::path& path);
// The same for a PNG file's bytes in memory.
RgbaImage ReadPng(std::span<const std::uint8_t> bytes);

// The colours of an RGBA picture as 0xRRGGBB pixels, alpha left out.
testsupport::Picture ToPicture(const RgbaImage& image);

}  // namespace packaging_test
