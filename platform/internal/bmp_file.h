// Reading of uncompressed 4-bit BMP files (the program's pictures) as palette indexes, pixel by
// pixel. Pure and bounds-checked; every other kind of BMP is left to SDL's loader.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tolvane::platform {

// A validated 4-bit BMP in memory: its size, palette and rows, read in place.
class Bmp4File {
  public:
    // The file, when it is a complete, uncompressed 4-bit BMP whose pixels all lie inside its
    // palette; nothing otherwise.
    static std::optional<Bmp4File> Read(std::span<const std::uint8_t> bytes);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int PaletteSize() const { return paletteSize_; }
    // Palette entry i as red, green and blue.
    std::uint8_t Red(int i) const { return palette_[Entry(i) + 2]; }
    std::uint8_t Green(int i) const { return palette_[Entry(i) + 1]; }
    std::uint8_t Blue(int i) const { return palette_[Entry(i)]; }
    // Writes the palette indexes of row y (0 at the top) into out, Width() of them.
    void ReadRow(int y, std::uint8_t* out) const;

  private:
    static std::size_t Entry(int i) { return static_cast<std::size_t>(i) * 4; }
    std::span<const std::uint8_t> Row(int y) const;

    int width_ = 0;
    int height_ = 0;
    bool topDown_ = false;
    int paletteSize_ = 0;
    std::size_t rowBytes_ = 0;
    std::span<const std::uint8_t> palette_;
    std::span<const std::uint8_t> pixels_;
};

}  // namespace tolvane::platform
