// Little-endian byte output for the file formats the generator writes (BMP, ICO, CUR, WAV and the
// raster font).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class ByteWriter {
  public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void U16(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value & 0xFF));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    // The characters of a four-character code such as "RIFF", without a terminator.
    void Tag(std::string_view tag) { Text(tag); }
    // The bytes of a text, without a terminator.
    void Text(std::string_view text) {
        for (char c : text)
            U8(static_cast<std::uint8_t>(c));
    }

    std::size_t Size() const { return bytes_.size(); }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};
