// The icons installed in the hicolor theme (staged with DESTDIR by the test fixture): at 16 and 32
// pixels the images of icon 128 pixel for pixel, as the program carries it and read with the
// tests' own decoder, at 128 and 256 pixels the same dart drawn smoothly, read back through libpng.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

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

}  // namespace
