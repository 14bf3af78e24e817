// The BMP file header, the 40-byte (or longer) information header, the palette and the rows,
// bottom row first, each row padded to four bytes, high nibble first.
#include "platform/sdl/bmp_file.h"

#include "platform/sdl/le_reader.h"

namespace tolvane::platform {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kMinInfoHeaderBytes = 40;
constexpr std::uint32_t kUncompressed = 0;
constexpr int kBitsPerPixel = 4;
// Far beyond any of the program's pictures, and small enough that no size computation overflows.
constexpr int kMaxSide = 1 << 14;

}  // namespace

std::optional<Bmp4File> Bmp4File::Read(std::span<const std::uint8_t> bytes) {
    const LeReader in(bytes);
    if (!in.Has(0, kFileHeaderBytes + kMinInfoHeaderBytes) || in.U8(0) != 'B' || in.U8(1) != 'M')
        return std::nullopt;
    const std::uint32_t pixelOffset = in.U32(10);
    const std::uint32_t infoBytes = in.U32(14);
    const std::int32_t width = in.S32(18);
    const std::int32_t height = in.S32(22);
    const std::uint32_t colorsUsed = in.U32(46);
    // A palette of 16 is written as 16 or as 0 (as many as the bits can name).
    if (infoBytes < kMinInfoHeaderBytes || in.U16(26) != 1 || in.U16(28) != kBitsPerPixel ||
        in.U32(30) != kUncompressed ||
        (colorsUsed != 0 && colorsUsed != static_cast<std::uint32_t>(kPaletteSize)) || width <= 0 ||
        width > kMaxSide || height <= 0 || height > kMaxSide) {
        return std::nullopt;
    }
    Bmp4File file;
    file.width_ = width;
    file.height_ = height;
    file.rowBytes_ = DibRowBytes(width, kBitsPerPixel);
    const std::size_t paletteAt = kFileHeaderBytes + infoBytes;
    const std::size_t paletteBytes = Entry(kPaletteSize);
    const std::size_t pixelBytes = file.rowBytes_ * static_cast<std::size_t>(height);
    if (!in.Has(paletteAt, paletteBytes) || pixelOffset < paletteAt + paletteBytes ||
        !in.Has(pixelOffset, pixelBytes)) {
        return std::nullopt;
    }
    file.palette_ = bytes.subspan(paletteAt, paletteBytes);
    file.pixels_ = bytes.subspan(pixelOffset, pixelBytes);
    return file;
}

void Bmp4File::ReadRow(int y, std::uint8_t* out) const {
    const std::span<const std::uint8_t> row =
        pixels_.subspan(static_cast<std::size_t>(height_ - 1 - y) * rowBytes_, rowBytes_);
    for (int x = 0; x + 1 < width_; x += 2) {
        const std::uint8_t pair = row[static_cast<std::size_t>(x / 2)];
        out[x] = static_cast<std::uint8_t>(pair >> 4);
        out[x + 1] = static_cast<std::uint8_t>(pair & 0x0F);
    }
    if (width_ % 2 != 0)
        out[width_ - 1] = static_cast<std::uint8_t>(row[static_cast<std::size_t>(width_ / 2)] >> 4);
}

}  // namespace tolvane::platform
