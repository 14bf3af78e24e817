// The files the platform tests build, read back with the tests' own decoder of the program's
// picture files: a builder that wrote something else would let the layer's decoders pass on files
// that are not what the tests say they are.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/file_builders.h"
#include "tests/support/bitmap_files.h"

namespace platform_test {
namespace {

int Stripes(int x, int y) {
    return (x * 5 + y * 3) % 16;
}

// A dart whose corner is black, diagonal white and barrel dark grey; transparent elsewhere.
int Dart(int x, int y) {
    if (x == 0 && y == 0)
        return kBlack;
    if (x == y)
        return kWhite;
    if (x == y + 1)
        return kDarkGrey;
    return -1;
}

TEST(FileBuilders, Bmp4HoldsThePixelsInTheStandardPalette) {
    for (const int width : {1, 3, 8, 41}) {
        const int height = 5;
        const testsupport::DecodedImage image =
            testsupport::DecodeBmpFile(MakeBmp4(width, height, Stripes));
        EXPECT_EQ(image.bitsPerPixel, 4) << "width " << width;
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        EXPECT_EQ(image.palette, testsupport::kStandardPalette) << "width " << width;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                EXPECT_EQ(image.Index(x, y), Stripes(x, y))
                    << "width " << width << ", pixel (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(FileBuilders, IconAndCursorHoldTheirPicturesMasksAndHotSpot) {
    struct Case {
        std::string name;
        bool cursor;
        int bits;
    };
    for (const Case& c : {Case{"1-bit cursor", true, 1}, Case{"4-bit icon", false, 4}}) {
        const testsupport::IconFile file =
            testsupport::DecodeIconFile(MakeIconFile(c.cursor, {{16, c.bits, Dart}}, 5, 7));
        EXPECT_EQ(file.type, c.cursor ? 2 : 1) << c.name;
        ASSERT_EQ(file.images.size(), 1u) << c.name;
        const testsupport::IconDirectoryImage& entry = file.images[0];
        if (c.cursor) {
            EXPECT_EQ(entry.planesOrHotSpotX, 5) << c.name << ": hot spot x";
            EXPECT_EQ(entry.bitCountOrHotSpotY, 7) << c.name << ": hot spot y";
        } else {
            EXPECT_EQ(entry.bitCountOrHotSpotY, c.bits) << c.name << ": bit count";
        }
        const testsupport::DecodedImage& image = entry.image;
        ASSERT_EQ(image.width, 16) << c.name;
        ASSERT_EQ(image.height, 16) << c.name;
        EXPECT_EQ(image.bitsPerPixel, c.bits) << c.name;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const int index = Dart(x, y);
                const std::string where =
                    c.name + ", pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                EXPECT_EQ(image.Transparent(x, y), index < 0) << where;
                // 1-bit pictures have no grey: the builder draws any non-black colour white.
                const int drawn = c.bits == 1 && index > kBlack ? kWhite : index;
                if (index >= 0) {
                    EXPECT_EQ(image.At(x, y),
                              testsupport::kStandardPalette.at(static_cast<std::size_t>(drawn)))
                        << where;
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform_test
