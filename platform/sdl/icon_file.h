// Decoding of .ICO and .CUR files of the kind the program's resources are (uncompressed images of
// 1 or 4 bits per pixel with a palette and an AND mask) into 32-bit ARGB pixels. Pure and
// bounds-checked; every other kind of image is refused with its reason.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvane::platform {

struct IconImage {
    int width = 0;
    int height = 0;
    int hotX = 0;  // cursors only
    int hotY = 0;
    std::vector<std::uint32_t> argb;  // row by row from the top; alpha 0 is transparent

    std::uint32_t Pixel(int x, int y) const {
        return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    }
};

struct IconFile {
    bool isCursor = false;
    std::vector<IconImage> images;  // in the order of the file's directory
};

// The decoded file, or nothing with the reason in *error.
std::optional<IconFile> DecodeIconFile(std::span<const std::uint8_t> bytes, std::string* error);

// The image of the file closest to size × size pixels (the largest on a tie).
const IconImage* PickIconImage(const IconFile& file, int size);

}  // namespace tolvane::platform
