// The BMP file header, the 40-byte (or longer) information header, the palette and the rows,
// bottom-up unless the height is negative, each row padded to four bytes, high nibble first.
#include "platform/internal/bmp_file.h"

#include "platform/internal/le_reader.h"

namespace tolvane::platform {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kMinInfoHeaderBytes = 40;
constexpr std::uint32_t kUncompressed = 0;
constexpr int kBitsPerPixel = 4;
constexpr int kMaxPaletteSize = 16;
// Larger pictures are left to SDL (and none of the program's comes near).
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
    if (infoBytes < kMinInfoHeaderBytes || in.U16(26) != 1 || in.U16(28) != kBitsPerPixel ||
        in.U32(30) != kUncompressed || colorsUsed > kMaxPaletteSize || width <= 0 ||
        width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) {
        return std::nullopt;
    }
    Bmp4File file;
    file.width_ = width;
    file.height_ = height < 0 ? -height : height;
    file.topDown_ = height < 0;
    file.paletteSize_ = colorsUsed == 0 ? kMaxPaletteSize : static_cast<int>(colorsUsed);
    file.rowBytes_ = DibRowBytes(width, kBitsPerPixel);
    const std::size_t paletteAt = kFileHeaderBytes + infoBytes;
    const std::size_t paletteBytes = Entry(file.paletteSize_);
    const std::size_t pixelBytes = file.rowBytes_ * static_cast<std::size_t>(file.height_);
    if (!in.Has(paletteAt, paletteBytes) || pixelOffset < paletteAt + paletteBytes ||
        !in.Has(pixelOffset, pixelBytes)) {
        return std::nullopt;
    }
    file.palette_ = bytes.subspan(paletteAt, paletteBytes);
    file.pixels_ = bytes.subspan(pixelOffset, pixelBytes);
    // With a full palette every nibble names a colour; a shorter one is checked pixel by pixel.
    for (int y = 0; file.paletteSize_ < kMaxPaletteSize && y < file.height_; ++y) {
        const std::span<const std::uint8_t> row = file.Row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t pair = row[static_cast<std::size_t>(x / 2)];
            if (((x % 2 == 0) ? pair >> 4 : pair & 0x0F) >= file.paletteSize_)
                return std::nullopt;
        }
    }
    return file;
}

std::span<const std::uint8_t> Bmp4File::Row(int y) const {
    const int stored = topDown_ ? y : height_ - 1 - y;
    return pixels_.subspan(static_cast<std::size_t>(stored) * rowBytes_, rowBytes_);
}

void Bmp4File::ReadRow(int y, std::uint8_t* out) const {
    const std::span<const std::uint8_t> row = Row(y);
    for (int x = 0; x + 1 < width_; x += 2) {
        const std::uint8_t pair = row[static_cast<std::size_t>(x / 2)];
        out[x] = static_cast<std::uint8_t>(pair >> 4);
        out[x + 1] = static_cast<std::uint8_t>(pair & 0x0F);
    }
    if (width_ % 2 != 0)
        out[width_ - 1] = static_cast<std::uint8_t>(row[static_cast<std::size_t>(width_ / 2)] >> 4);
}

}  // namespace tolvane::platform
