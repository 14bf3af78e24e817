// Storage of palette pictures and masked pictures.
#include "indexed_image.h"

// Both picture kinds keep their pixels row by row in flat vectors addressed through PixelIndex;
// the masked one pairs a colour grid with equally long transparency flags and starts fully
// transparent.
IndexedImage::IndexedImage(int width, int height, Colour background)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {}

void IndexedImage::Set(int x, int y, Colour colour) {
    if (Contains(x, y))
        pixels_[PixelIndex(width_, x, y)] = colour;
}

MaskedImage::MaskedImage(int width, int height)
    : colours_(width, height, Colour::kBlack),
      transparent_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), true) {}

bool MaskedImage::IsTransparent(int x, int y) const {
    return transparent_[PixelIndex(Width(), x, y)];
}

void MaskedImage::Set(int x, int y, Colour colour) {
    // Tested here because the flag write below has no bounds check of its own.
    if (!colours_.Contains(x, y))
        return;
    colours_.Set(x, y, colour);
    transparent_[PixelIndex(Width(), x, y)] = false;
}
