// Reading of 4-bit BMP files by the layer: every pixel's palette index and the palette, odd widths;
// refusal of every other kind of BMP; seeded random damage that must never read out of bounds.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/bmp_file.h"
#include "tests/platform/file_builders.h"
#include "tests/support/bitmap_files.h"

namespace platform_test {
namespace {

using tolvane::platform::Bmp4File;

int Stripes(int x, int y) {
    return (x * 5 + y * 3) % 16;
}

void Patch32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The indexes the reader gives, row by row from the top.
std::vector<int> Indexes(const Bmp4File& file) {
    std::vector<int> all;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(file.Width()));
    for (int y = 0; y < file.Height(); ++y) {
        file.ReadRow(y, row.data());
        all.insert(all.end(), row.begin(), row.end());
    }
    return all;
}

std::vector<int> Expected(int width, int height, int (*index)(int, int)) {
    std::vector<int> all;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            all.push_back(index(x, y));
    }
    return all;
}

TEST(Bmp4File, ReadsEveryPixelAndThePalette) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{20, 30}, Case{41, 7}, Case{640, 3}}) {
        const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height);
        const Bytes bytes = MakeBmp4(c.width, c.height, Stripes);
        const auto file = Bmp4File::Read(bytes);
        ASSERT_TRUE(file) << name;
        EXPECT_EQ(file->Width(), c.width) << name;
        EXPECT_EQ(file->Height(), c.height) << name;
        EXPECT_EQ(Indexes(*file), Expected(c.width, c.height, Stripes)) << name;
        for (int i = 0; i < Bmp4File::kPaletteSize; ++i) {
            EXPECT_EQ(RGB(file->Red(i), file->Green(i), file->Blue(i)), StandardColor(i))
                << name << ", palette entry " << i;
        }
    }
}

TEST(Bmp4File, RefusesEveryOtherKindOfBmp) {
    const Bytes good = MakeBmp4(6, 4, Stripes);
    struct Case {
        const char* name;
        std::size_t at;       // offset of a 32-bit field to patch, or 0 to truncate instead
        std::uint32_t value;  // the field's new value, or the length to keep
    };
    const Case cases[] = {
        {"8 bits per pixel", 28, 8},  // the compression field above it stays 0
        {"RLE4 compressed", 30, 2},
        {"zero width", 18, 0},
        {"zero height", 22, 0},
        {"negative height: rows stored top-down", 22, static_cast<std::uint32_t>(-4)},
        {"17 palette entries", 46, 17},
        {"2 palette entries", 46, 2},
        {"information header shorter than 40 bytes", 14, 12},
        {"pixel data before the palette ends", 10, 54},
        {"pixel data past the end", 10, static_cast<std::uint32_t>(good.size())},
        {"truncated in the last row", 0, static_cast<std::uint32_t>(good.size() - 1)},
        {"truncated in the header", 0, 30},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        if (c.at == 0)
            bytes.resize(c.value);
        else
            Patch32(bytes, c.at, c.value);
        EXPECT_FALSE(Bmp4File::Read(bytes)) << c.name;
    }
    Bytes notBmp = good;
    notBmp[0] = 'X';
    EXPECT_FALSE(Bmp4File::Read(notBmp)) << "no BM signature";

    Bytes noColoursCount = good;
    Patch32(noColoursCount, 46, 0);
    const auto file = Bmp4File::Read(noColoursCount);
    ASSERT_TRUE(file) << "0 palette entries stands for all 16";
    EXPECT_EQ(Indexes(*file), Expected(6, 4, Stripes));
}

TEST(Bmp4File, RandomDamageIsReadOrRefusedWithinTheFile) {
    const Bytes good = MakeBmp4(13, 9, Stripes);
    std::mt19937 random(20241);
    for (int trial = 0; trial < 2000; ++trial) {
        Bytes bytes = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        if (random() % 4 == 0)
            bytes.resize(random() % bytes.size());
        // A file that is read must yield all its rows without reading past the buffer (the
        // sanitizer build catches a stray read), and where the tests' strict reader takes the
        // file too, the same pixels and palette.
        const auto file = Bmp4File::Read(bytes);
        if (!file)
            continue;
        const std::vector<int> indexes = Indexes(*file);
        testsupport::DecodedImage strict;
        try {
            strict = testsupport::DecodeBmpFile(bytes);
        } catch (const std::runtime_error&) {
            continue;
        }
        ASSERT_EQ(file->Width(), strict.width) << "trial " << trial;
        ASSERT_EQ(file->Height(), strict.height) << "trial " << trial;
        EXPECT_EQ(indexes, std::vector<int>(strict.indices.begin(), strict.indices.end()))
            << "trial " << trial;
        for (int i = 0; i < Bmp4File::kPaletteSize; ++i) {
            const testsupport::Rgb c = strict.palette.at(static_cast<std::size_t>(i));
            EXPECT_EQ(RGB(file->Red(i), file->Green(i), file->Blue(i)), RGB(c.red, c.green, c.blue))
                << "trial " << trial << ", palette entry " << i;
        }
    }
}

}  // namespace
}  // namespace platform_test
