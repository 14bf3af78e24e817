// Rendering through SDL2_ttf's solid (one colour, no blending) mode and cropping to the ink.
#include "font_lettering.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace {

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

FontLettering::FontLettering(const std::string& fontPath, int pointSize) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    // From here a failure must undo TTF_Init by hand, because the destructor does not run when the
    // constructor throws.
    font_.reset(TTF_OpenFont(fontPath.c_str(), pointSize));
    if (!font_) {
        // Copied first, so that the shutdown cannot disturb the message.
        const std::string error = TTF_GetError();
        TTF_Quit();
        throw std::runtime_error("cannot open font " + fontPath + ": " + error);
    }
}

FontLettering::~FontLettering() {
    // The font has to be closed while the engine is still running; left to the member's own
    // destructor, it would close after TTF_Quit.
    font_.reset();
    TTF_Quit();
}

InkMask FontLettering::Render(std::string_view text) const {
    // A string_view need not end in a null character, which SDL2_ttf relies on.
    const std::string utf8(text);
    const std::unique_ptr<SDL_Surface, SurfaceFreer> surface(
        TTF_RenderUTF8_Solid(font_.get(), utf8.c_str(), {255, 255, 255, 255}));
    if (!surface)
        throw std::runtime_error("cannot render \"" + utf8 + "\": " + TTF_GetError());

    // The solid renderer gives an 8-bit surface in which index 0 is the background.
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    // Rows lie pitch bytes apart, which can be more than the width.
    const auto inked = [&](int x, int y) { return pixels[y * surface->pitch + x] != 0; };
    // The bounds start inside out, so the first inked pixel sets all four, and right stays -1 if
    // there is none.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (!inked(x, y))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    InkMask mask;
    // A text without ink gives a 0 by 0 mask, for which Stamp draws nothing.
    if (right < 0)
        return mask;
    // Both edges are inked pixels, hence the 1: left 3 and right 7 make a width of 5.
    mask.width = right - left + 1;
    mask.height = bottom - top + 1;
    mask.ink.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            mask.ink[PixelIndex(mask.width, x, y)] = inked(left + x, top + y);
        }
    }
    return mask;
}

// Pixels outside the ink keep what the image had. Since Render crops, left and top place the ink
// itself, not the pen or the top of the text line.
void Stamp(IndexedImage& image, const InkMask& mask, int left, int top, Colour ink) {
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.At(x, y))
                image.Set(left + x, top + y, ink);
        }
    }
}
