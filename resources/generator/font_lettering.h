// Sans-serif lettering for the board picture, rendered with SDL2_ttf without anti-aliasing so that
// the ink is a plain set of pixels. Needs no video: only the font engine is started.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "indexed_image.h"

// The pixels a text inks, cropped to their bounding box.
struct InkMask {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;

    bool At(int x, int y) const { return ink[PixelIndex(width, x, y)]; }
};

class FontLettering {
  public:
    // Throws std::runtime_error when the font engine cannot start or the font cannot be opened.
    FontLettering(const std::string& fontPath, int pointSize);
    ~FontLettering();
    FontLettering(const FontLettering&) = delete;
    FontLettering& operator=(const FontLettering&) = delete;

    InkMask Render(std::string_view text) const;

  private:
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    std::unique_ptr<TTF_Font, FontCloser> font_;
};

// Inks the mask's pixels with its top-left corner at (left, top).
void Stamp(IndexedImage& image, const InkMask& mask, int left, int top, Colour ink);
