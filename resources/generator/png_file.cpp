// Writes PNG bytes: the eight-byte signature, IHDR (8-bit RGBA, not interlaced), one IDAT holding
// zlib's compression of the rows, each led by filter type 0, and IEND. Every chunk ends with the
// CRC-32 of its type and data, all numbers big-endian.
#include "png_file.h"

#include <zlib.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Checks the picture in EncodePng, then builds the file in one growing byte vector: the signature,
// followed by three chunks in the order the format requires. Header and CompressedRows turn the
// picture into chunk bodies, and AppendChunk frames each body with its length and checksum. The
// helpers do no checking of the sides or the sample count themselves, so EncodePng must test both
// before it calls them. No state outlives a call.
constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kRgbaColourType = 6;
constexpr std::size_t kChannels = 4;
constexpr std::uint8_t kNoFilter = 0;

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(std::vector<std::uint8_t>& out, std::string_view type,
                 const std::vector<std::uint8_t>& data) {
    // The format caps a chunk's length at 2^31 - 1 although the field has 32 bits; this test also
    // keeps the cast below from losing bits.
    if (data.size() > std::numeric_limits<std::int32_t>::max())
        throw std::invalid_argument("PNG chunk too large");
    AppendU32(out, static_cast<std::uint32_t>(data.size()));
    // Kept as an offset, not a pointer, because the inserts may move the buffer. It lies after the
    // length field, which the CRC must leave out.
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32_z(crc, out.data() + typeStart, out.size() - typeStart);
    AppendU32(out, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> Header(const RgbaImage& image) {
    std::vector<std::uint8_t> header;
    AppendU32(header, static_cast<std::uint32_t>(image.width));
    AppendU32(header, static_cast<std::uint32_t>(image.height));
    // The three zeros are the compression method, the filter method and no interlacing; they bring
    // the body to the 13 bytes that IHDR must have.
    header.insert(header.end(), {kBitDepth, kRgbaColourType, 0, 0, 0});
    return header;
}

std::vector<std::uint8_t> CompressedRows(const RgbaImage& image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * kChannels;
    std::vector<std::uint8_t> rows;
    // One extra byte per row holds the filter type: a picture 2 wide and 3 high has 8-byte rows
    // and needs (8 + 1) * 3 = 27 bytes.
    rows.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        rows.push_back(kNoFilter);
        const auto row = image.samples.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    // packedBytes goes into compress2 as the buffer's capacity, the worst case for this input, and
    // comes back as the length used. Without the resize below, the chunk would carry unused bytes
    // after the zlib stream.
    uLongf packedBytes = compressBound(rows.size());
    std::vector<std::uint8_t> packed(packedBytes);
    if (compress2(packed.data(), &packedBytes, rows.data(), rows.size(), Z_BEST_COMPRESSION) !=
        Z_OK)
        throw std::runtime_error("zlib could not compress the PNG rows");
    packed.resize(packedBytes);
    return packed;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
    constexpr int kLargestSide = std::numeric_limits<std::int32_t>::max() / 4;
    if (image.width <= 0 || image.height <= 0 || image.width > kLargestSide ||
        image.height > kLargestSide)
        throw std::invalid_argument("PNG sides must be positive and fit a row in 31 bits");
    // CompressedRows steps through samples by width and height alone, so a shorter vector would
    // make it read past the end.
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * kChannels;
    if (image.samples.size() != expected)
        throw std::invalid_argument("PNG samples do not fill " + std::to_string(image.width) +
                                    " x " + std::to_string(image.height) + " RGBA pixels");
    std::vector<std::uint8_t> file(kSignature.begin(), kSignature.end());
    AppendChunk(file, "IHDR", Header(image));
    AppendChunk(file, "IDAT", CompressedRows(image));
    AppendChunk(file, "IEND", {});
    return file;
}
