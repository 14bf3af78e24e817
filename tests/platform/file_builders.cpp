// Byte-level writers of BMP, ICO/CUR and WAV files, little-endian as the formats require.
#include "tests/platform/file_builders.h"

#include <string_view>

#include "tests/support/palette.h"

namespace platform_test {
namespace {

// Builds each file by appending bytes to a single growing vector, so the order of the Put calls is
// the file layout. Nothing is patched afterwards: lengths and offsets are worked out before the
// data they describe is written, which makes RowBytes the shared rule behind both the declared
// image sizes and the rows PutRows emits. BMP files and icon images use the same info header,
// palette and row writers. MakeIconFile finishes all its images first, because the directory in
// front of them must state their lengths and positions.
void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutText(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Rounds a row up to whole 32-bit words: 3 pixels of 4 bits are 12 bits and take 4 bytes, 41
// pixels are 164 bits and take 24.
std::size_t RowBytes(int width, int bits) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

void PutPalette(Bytes& out, int count) {
    for (int i = 0; i < count; ++i) {
        // A two-colour palette is black then white, entries 0 and 15 of the standard one; a larger
        // count takes the entries in order.
        const testsupport::Rgb c = testsupport::kStandardPalette.at(
            static_cast<std::size_t>(count == 2 ? (i == 0 ? kBlack : kWhite) : i));
        out.push_back(c.blue);
        out.push_back(c.green);
        out.push_back(c.red);
        out.push_back(0);
    }
}

void PutInfoHeader(Bytes& out, int width, int height, int bits, std::size_t imageBytes,
                   int colors) {
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    // A positive height declares the rows bottom up, the order in which PutRows writes them.
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(imageBytes));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(colors));
    Put32(out, 0);
}

// Rows bottom up, each padded to four bytes, high bits first.
void PutRows(Bytes& out, int width, int height, int bits,
             const std::function<std::uint32_t(int x, int y)>& value) {
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(RowBytes(width, bits), 0);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
            // The leftmost pixel takes the highest bits. With 4 bits, x = 0 shifts by 4 and x = 1
            // by 0; with 1 bit, x = 9 lands in byte 1 shifted by 6.
            const auto shift = static_cast<unsigned>(8 - bits - static_cast<int>(bit % 8));
            // The value must fit in the given bits, since a larger one would be ORed into the
            // neighbouring pixel.
            row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (value(x, y) << shift));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

Bytes IconImage(const IconPicture& picture) {
    Bytes out;
    const int colors = picture.bits == 1 ? 2 : 16;
    // Counts the colour rows and the 1-bit mask rows, each padded separately: 16 pixels at 4 bits
    // give (8 + 4) * 16 = 192 bytes.
    const std::size_t imageBytes =
        (RowBytes(picture.size, picture.bits) + RowBytes(picture.size, 1)) *
        static_cast<std::size_t>(picture.size);
    // The height is doubled because the header covers the colour rows and the mask stacked after
    // them.
    PutInfoHeader(out, picture.size, 2 * picture.size, picture.bits, imageBytes, colors);
    PutPalette(out, colors);
    PutRows(out, picture.size, picture.size, picture.bits, [&](int x, int y) {
        const int index = picture.index(x, y);
        // Transparent pixels get colour 0 here; the mask written next is what marks them.
        if (index < 0)
            return 0u;
        return picture.bits == 1 ? (index == kBlack ? 0u : 1u) : static_cast<std::uint32_t>(index);
    });
    PutRows(out, picture.size, picture.size, 1,
            [&](int x, int y) { return picture.index(x, y) < 0 ? 1u : 0u; });
    return out;
}

}  // namespace

COLORREF StandardColor(int index) {
    const testsupport::Rgb c = testsupport::kStandardPalette.at(static_cast<std::size_t>(index));
    return RGB(c.red, c.green, c.blue);
}

Bytes MakeBmp4(int width, int height, const std::function<int(int x, int y)>& index) {
    const std::size_t imageBytes = RowBytes(width, 4) * static_cast<std::size_t>(height);
    // File header, info header and 16 palette entries make 118 bytes, so an 8 × 5 picture with 20
    // image bytes gives a file of 138.
    const std::uint32_t offset = 14 + 40 + 16 * 4;
    Bytes out;
    PutText(out, "BM");
    Put32(out, offset + static_cast<std::uint32_t>(imageBytes));
    Put32(out, 0);
    Put32(out, offset);
    PutInfoHeader(out, width, height, 4, imageBytes, 16);
    PutPalette(out, 16);
    PutRows(out, width, height, 4,
            [&](int x, int y) { return static_cast<std::uint32_t>(index(x, y)); });
    return out;
}

Bytes MakeIconFile(bool cursor, const std::vector<IconPicture>& pictures, int hotX, int hotY) {
    std::vector<Bytes> images;
    for (const IconPicture& picture : pictures)
        images.push_back(IconImage(picture));
    Bytes out;
    Put16(out, 0);
    Put16(out, cursor ? 2 : 1);
    Put16(out, static_cast<std::uint32_t>(pictures.size()));
    // The first image follows the 6-byte directory header and one 16-byte entry per picture, at 38
    // for two pictures.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const IconPicture& picture = pictures[i];
        out.push_back(static_cast<std::uint8_t>(picture.size));
        out.push_back(static_cast<std::uint8_t>(picture.size));
        out.push_back(picture.bits == 1 ? 2 : 16);
        out.push_back(0);
        // These two fields hold the hot spot in a cursor, the same for every picture, but planes
        // and bit count in an icon.
        Put16(out, cursor ? static_cast<std::uint32_t>(hotX) : 1);
        Put16(out,
              cursor ? static_cast<std::uint32_t>(hotY) : static_cast<std::uint32_t>(picture.bits));
        Put32(out, static_cast<std::uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

Bytes MakeWave8(const std::vector<std::uint8_t>& samples) {
    const auto count = static_cast<std::uint32_t>(samples.size());
    Bytes out;
    PutText(out, "RIFF");
    // Counts everything after this field: WAVE, then the fmt, fact and data chunks with their
    // 8-byte headers, 48 + count in all.
    Put32(out, 4 + (8 + 16) + (8 + 4) + (8 + count));
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, 22050);
    // Bytes per second equal the sample rate, as a mono 8-bit sample is one byte.
    Put32(out, 22050);
    Put16(out, 1);
    Put16(out, 8);
    PutText(out, "fact");
    Put32(out, 4);
    Put32(out, count);
    PutText(out, "data");
    Put32(out, count);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

}  // namespace platform_test
