// PNG reading through libpng's simplified API, which converts any PNG to the format asked for.
#include "tests/packaging/png_reading.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace packaging_test {

namespace {

// Finishes a read that png_image_begin_read_* has begun; `source` names it in errors.
RgbaImage FinishRead(png_image& png, const std::string& source) {
    // Has to be set between the begin and finish calls: beginning the read fills in the file's own
    // format, and both the buffer size and the conversion follow this field.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    // Four bytes a pixel, so a 2 x 3 picture needs 24. The row stride of 0 passed below means rows
    // without padding, which matches this size.
    image.samples.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, image.samples.data(), 0, nullptr) == 0) {
        const std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error(source + ": " + message);
    }
    return image;
}

}  // namespace

RgbaImage ReadPng(const std::filesystem::path& path) {
    png_image png{};
    // libpng refuses a structure whose version is not set, and the other fields must start as
    // zero.
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0)
        throw std::runtime_error(path.string() + ": " + png.message);
    return FinishRead(png, path.string());
}

RgbaImage ReadPng(std::span<const std::uint8_t> bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0)
        throw std::runtime_error(std::string("PNG in memory: ") + png.message);
    // The compressed data is still read from the caller's bytes here, so they must stay valid
    // until this returns.
    return FinishRead(png, "PNG in memory");
}

testsupport::Picture ToPicture(const RgbaImage& image) {
    testsupport::Picture picture{image.width, image.height, {}};
    picture.pixels.reserve(image.samples.size() / 4);
    for (std::size_t i = 0; i + 3 < image.samples.size(); i += 4) {
        // The samples 0x12, 0x34, 0x56, 0xFF become 0x123456; the fourth is skipped by the step of
        // 4.
        picture.pixels.push_back(static_cast<std::uint32_t>(image.samples[i] << 16) |
                                 static_cast<std::uint32_t>(image.samples[i + 1] << 8) |
                                 image.samples[i + 2]);
    }
    return picture;
}

}  // namespace packaging_test
