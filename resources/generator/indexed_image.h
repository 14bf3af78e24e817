// A picture as a grid of palette colours, and the same with a transparency mask for the cursor
// and the icon. It knows no file format.
#pragma once

#include <cstddef>
#include <vector>

#include "palette.h"

// Position of pixel (x, y) in a row-major grid of the given width.
inline std::size_t PixelIndex(int width, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

class IndexedImage {
  public:
    IndexedImage(int width, int height, Colour background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Colour At(int x, int y) const { return pixels_[PixelIndex(width_, x, y)]; }
    // Pixels outside the picture are ignored, so shapes may be drawn across its edge.
    void Set(int x, int y, Colour colour);

  private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

// A picture whose pixels may also be transparent (the screen shows through them).
class MaskedImage {
  public:
    MaskedImage(int width, int height);

    int Width() const { return colours_.Width(); }
    int Height() const { return colours_.Height(); }
    const IndexedImage& Colours() const { return colours_; }
    bool IsTransparent(int x, int y) const;
    // Makes the pixel opaque in the given colour; pixels outside the picture are ignored.
    void Set(int x, int y, Colour colour);

  private:
    IndexedImage colours_;
    std::vector<bool> transparent_;
};
