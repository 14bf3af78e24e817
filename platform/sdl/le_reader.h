// Little-endian reads from a file in memory, and the row size of device-independent bitmaps, shared
// by the BMP, ICO/CUR and raster font readers. Callers check the extent with Has before reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tolvane::platform {

class LeReader {
  public:
    explicit LeReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint32_t U8(std::size_t at) const { return bytes_[at]; }
    std::uint32_t U16(std::size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    std::uint32_t U32(std::size_t at) const { return U16(at) | (U16(at + 2) << 16); }
    int S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }

  private:
    std::span<const std::uint8_t> bytes_;
};

// Bytes in one stored row of a bitmap width pixels wide at bits per pixel: padded to four.
inline std::size_t DibRowBytes(int width, int bits) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

}  // namespace tolvane::platform
