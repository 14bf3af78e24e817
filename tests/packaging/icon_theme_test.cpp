// The icons installed in the hicolor theme (staged with DESTDIR by the test fixture): at 16 and 32
// pixels the images of icon 128 pixel for pixel, as the program carries it and read with the
// tests' own decoder, at 128 and 256 pixels the same dart drawn smoothly, read back through libpng.
// The Windows executable's true-colour icon, as the generator writes it, holds the same pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "icon_renderings.h"
#include "pointer_pictures.h"
#include "resources/ids.h"
#include "resources/resource_table.h"
#include "tests/packaging/png_reading.h"
#include "tests/support/bitmap_files.h"

namespace {

namespace fs = std::filesystem;

fs::path InstalledIcon(int size) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return fs::path(TOLVANE_INSTALL_ROOT) / "usr/local/share/icons/hicolor" / folder / "apps" /
           (std::string(TOLVANE_APP_ID) + ".png");
}

std::size_t SampleIndex(const RgbaImage& image, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
            static_cast<std::size_t>(x)) *
           4;
}

bool SamePixel(const RgbaImage& a, const RgbaImage& b, int x, int y) {
    const auto pixelA = a.samples.begin() + static_cast<std::ptrdiff_t>(SampleIndex(a, x, y));
    const auto pixelB = b.samples.begin() + static_cast<std::ptrdiff_t>(SampleIndex(b, x, y));
    return std::equal(pixelA, pixelA + 4, pixelB);
}

std::string Rgba(const RgbaImage& image, int x, int y) {
    const std::size_t at = SampleIndex(image, x, y);
    std::ostringstream text;
    text << "(" << +image.samples[at] << ", " << +image.samples[at + 1] << ", "
         << +image.samples[at + 2] << ", alpha " << +image.samples[at + 3] << ")";
    return text.str();
}

// Empty when the pictures agree; otherwise the number of differing pixels and the first of them.
std::string Difference(const RgbaImage& expected, const RgbaImage& actual) {
    if (expected.width != actual.width || expected.height != actual.height) {
        return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) +
               ", expected " + std::to_string(expected.width) + " x " +
               std::to_string(expected.height);
    }
    int differing = 0;
    std::string first;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (SamePixel(expected, actual, x, y))
                continue;
            if (differing++ == 0) {
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) +
                        "): expected " + Rgba(expected, x, y) + ", actual " + Rgba(actual, x, y);
            }
        }
    }
    return differing == 0 ? "" : std::to_string(differing) + " pixels differ, " + first;
}

// The image of this size in the program's icon 128, transparent pixels as (0, 0, 0, alpha 0).
RgbaImage CarriedIconImage(int size) {
    const testsupport::IconFile icon =
        testsupport::DecodeIconFile(FindProgramResource(kIconResourceType, kProgramIconId));
    for (const testsupport::IconDirectoryImage& entry : icon.images) {
        const testsupport::DecodedImage& image = entry.image;
        if (image.width != size || image.height != size)
            continue;
        RgbaImage rgba{size, size, {}};
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const testsupport::Rgb colour = image.At(x, y);
                if (image.Transparent(x, y))
                    rgba.samples.insert(rgba.samples.end(), {0, 0, 0, 0});
                else
                    rgba.samples.insert(rgba.samples.end(),
                                        {colour.red, colour.green, colour.blue, 255});
            }
        }
        return rgba;
    }
    throw std::runtime_error("icon 128 has no " + std::to_string(size) + " x " +
                             std::to_string(size) + " image");
}

unsigned LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    unsigned value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    return value;
}

struct TrueColourPicture {
    int directorySize;  // the width the directory gives, 256 read from its 0
    unsigned bitCount;  // the directory's bits per pixel
    bool png;
    RgbaImage image;
    std::string maskMismatch;  // empty when the AND mask is clear exactly where alpha is not 0
};

// Reads an ICO file of 32-bit pictures with this test's own decoder: BGRA rows bottom first, then
// the AND mask; or a PNG file, read through libpng.
std::vector<TrueColourPicture> ReadTrueColourIcon(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> ico{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
    EXPECT_EQ(LittleEndian(ico, 2, 2), 1u) << "type of " << path;
    std::vector<TrueColourPicture> pictures;
    for (unsigned i = 0; i < LittleEndian(ico, 4, 2); ++i) {
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        const unsigned width = LittleEndian(ico, entry, 1);
        const std::size_t offset = LittleEndian(ico, entry + 12, 4);
        const std::size_t bytes = LittleEndian(ico, entry + 8, 4);
        const std::vector<std::uint8_t> data(
            ico.begin() + static_cast<std::ptrdiff_t>(offset),
            ico.begin() + static_cast<std::ptrdiff_t>(offset + bytes));
        TrueColourPicture picture{width == 0 ? 256 : static_cast<int>(width),
                                  LittleEndian(ico, entry + 6, 2),
                                  false,
                                  {},
                                  ""};
        if (data.size() > 8 && data[0] == 0x89 && data[1] == 'P') {
            picture.png = true;
            picture.image = packaging_test::ReadPng(data);
        } else {
            const int w = static_cast<int>(LittleEndian(data, 4, 4));
            const int h = static_cast<int>(LittleEndian(data, 8, 4)) / 2;
            EXPECT_EQ(LittleEndian(data, 14, 2), 32u) << "bits of picture " << i;
            picture.image = {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h) * 4)};
            const std::size_t colours = LittleEndian(data, 0, 4);
            const std::size_t maskRow = static_cast<std::size_t>((w + 31) / 32 * 4);
            const std::size_t mask = colours + static_cast<std::size_t>(w * h) * 4;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const std::size_t from =
                        colours + (static_cast<std::size_t>((h - 1 - y) * w + x)) * 4;
                    const std::size_t to = SampleIndex(picture.image, x, y);
                    picture.image.samples[to] = data.at(from + 2);
                    picture.image.samples[to + 1] = data.at(from + 1);
                    picture.image.samples[to + 2] = data.at(from);
                    picture.image.samples[to + 3] = data.at(from + 3);
                    const bool masked =
                        (data.at(mask + static_cast<std::size_t>(h - 1 - y) * maskRow +
                                 static_cast<std::size_t>(x / 8)) >>
                         (7 - x % 8)) &
                        1;
                    if (masked != (data.at(from + 3) == 0) && picture.maskMismatch.empty())
                        picture.maskMismatch =
                            "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

struct ThemeIcon {
    int size;
    const char* source;
    std::function<RgbaImage()> draw;
};

TEST(IconTheme, EachSizeHoldsTheIconsImageOrTheDartRenderedAtThatSize) {
    const ThemeIcon icons[] = {
        {16, "icon 128's 16 x 16 image", [] { return CarriedIconImage(16); }},
        {32, "icon 128's 32 x 32 image", [] { return CarriedIconImage(32); }},
        {128, "the dart rendered at 128", [] { return RenderDart(128); }},
        {256, "the dart rendered at 256", [] { return RenderDart(256); }},
    };
    for (const ThemeIcon& icon : icons) {
        SCOPED_TRACE(InstalledIcon(icon.size).string());
        const RgbaImage installed = packaging_test::ReadPng(InstalledIcon(icon.size));
        EXPECT_EQ(Difference(icon.draw(), installed), "") << "compared with " << icon.source;
    }
}

// The smooth shape is the icon's dart: sampled at the centre of each pixel of the 32 x 32
// picture it gives that pixel's colour, or nothing where the picture is transparent.
TEST(IconTheme, RenderedDartAgreesWithTheIconAtEveryPixelCentre) {
    const MaskedImage dart = DrawDart();
    std::string mismatches;
    for (int y = 0; y < dart.Height(); ++y) {
        for (int x = 0; x < dart.Width(); ++x) {
            const std::optional<Colour> shape = DartColourAt(x + 0.5, y + 0.5);
            const std::optional<Colour> pixel =
                dart.IsTransparent(x, y) ? std::nullopt : std::optional(dart.Colours().At(x, y));
            if (shape != pixel) {
                mismatches += " (" + std::to_string(x) + ", " + std::to_string(y) + "): shape " +
                              (shape ? std::to_string(static_cast<int>(*shape)) : "none") +
                              ", icon " +
                              (pixel ? std::to_string(static_cast<int>(*pixel)) : "none");
            }
        }
    }
    EXPECT_EQ(mismatches, "") << "colours are palette indices";
}

// Smoothing moves coverage only along the edges: the rendered dart covers the same share of its
// square as the icon's 32 x 32 dart.
TEST(IconTheme, RenderedDartCoversTheSameShareOfTheSquareAsTheIcon) {
    const RgbaImage icon = ToRgba(DrawDart());
    const auto coverage = [](const RgbaImage& image) {
        double alpha = 0;
        for (std::size_t i = 3; i < image.samples.size(); i += 4)
            alpha += image.samples[i] / 255.0;
        return alpha / (static_cast<double>(image.width) * image.height);
    };
    for (const int size : {128, 256}) {
        EXPECT_NEAR(coverage(packaging_test::ReadPng(InstalledIcon(size))), coverage(icon), 0.03)
            << "share of the " << size << " x " << size << " icon covered by the dart";
    }
}

// Explorer's large views need large pictures: 16 and 32 are icon 128's own pixels, as in the icon
// theme, 24, 48 and 256 the smooth dart; the 256-pixel one is stored as PNG, the others as 32-bit
// bitmaps whose mask agrees with their alpha for readers that ignore it.
TEST(ExecutableIcon, HoldsTrueColourPicturesFrom16To256PixelsOfTheSameDart) {
    const fs::path file =
        fs::path(TOLVANE_GENERATED_DIR) / (std::to_string(kLargeProgramIconId) + ".ico");
    const std::vector<TrueColourPicture> pictures = ReadTrueColourIcon(file);
    const ThemeIcon expected[] = {
        {16, "icon 128's 16 x 16 image", [] { return CarriedIconImage(16); }},
        {24, "the dart rendered at 24", [] { return RenderDart(24); }},
        {32, "icon 128's 32 x 32 image", [] { return CarriedIconImage(32); }},
        {48, "the dart rendered at 48", [] { return RenderDart(48); }},
        {256, "the dart rendered at 256", [] { return RenderDart(256); }},
    };
    ASSERT_EQ(pictures.size(), std::size(expected)) << "pictures in " << file;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const TrueColourPicture& picture = pictures[i];
        SCOPED_TRACE(expected[i].source);
        EXPECT_EQ(picture.directorySize, expected[i].size);
        EXPECT_EQ(picture.bitCount, 32u);
        EXPECT_EQ(picture.png, expected[i].size == 256);
        EXPECT_EQ(picture.maskMismatch, "") << "the mask differs from the alpha";
        EXPECT_EQ(Difference(expected[i].draw(), picture.image), "");
    }
}

}  // namespace
