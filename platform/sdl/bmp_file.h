// Reading of BMP files of the kind the program's pictures are: uncompressed, 4 bits per pixel,
// bottom-up, in a full 16-colour palette, as palette indexes. Pure and bounds-checked; every other
// BMP is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tolvane::platform {

// A validated 4-bit BMP in memory: its size, palette and rows, read in place.
class Bmp4File {
  public:
    static constexpr int kPaletteSize = 16;

    // The file, when it is a complete, uncompressed, bottom-up 4-bit BMP with a palette of 16
    // colours; nothing otherwise.
    static std::optional<Bmp4File> Read(std::span<const std::uint8_t> bytes);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Palette entry i (0 to 15) as red, green and blue.
    std::uint8_t Red(int i) const { return palette_[Entry(i) + 2]; }
    std::uint8_t Green(int i) const { return palette_[Entry(i) + 1]; }
    std::uint8_t Blue(int i) const { return palette_[Entry(i)]; }
    // Writes the palette indexes of row y (0 at the top) into out, Width() of them.
    void ReadRow(int y, std::uint8_t* out) const;

  private:
    static std::size_t Entry(int i) { return static_cast<std::size_t>(i) * 4; }

    int width_ = 0;
    int height_ = 0;
    std::size_t rowBytes_ = 0;
    std::span<const std::uint8_t> palette_;
    std::span<const std::uint8_t> pixels_;
};

}  // namespace tolvane::platform
