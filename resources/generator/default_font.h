// The drawing context's default font, made from a TrueType face exactly as SDL2_ttf's shaded
// rendering draws it: each glyph's coverage and boxes from SDL2_ttf itself, its advance and the
// kerning between pairs from HarfBuzz shaping the text the way SDL2_ttf does (hinted FreeType
// advances, left to right, no script). Also renders reference texts through SDL2_ttf, for tests.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "palette.h"
#include "raster_font.h"

// What SDL2_ttf's shaded rendering gives for one text: its pixels, row by row.
struct ShadedText {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};

// The code point that stands for "a character the font lacks": DejaVu and the like have no glyph
// for it, so it renders as the font's box.
inline constexpr char32_t kMissingCodePoint = 0x10FFFD;

std::string EncodeUtf8(char32_t code);

class DefaultFontRenderer {
  public:
    // Throws std::runtime_error when the font engine cannot start or the face cannot be opened.
    DefaultFontRenderer(const std::string& fontPath, int points, unsigned dpi);
    ~DefaultFontRenderer();
    DefaultFontRenderer(const DefaultFontRenderer&) = delete;
    DefaultFontRenderer& operator=(const DefaultFontRenderer&) = delete;

    // The printable ASCII characters and the box. Throws std::runtime_error when shaping does
    // more than place glyphs one after the other with pairwise kerning (ligatures, offsets), which
    // a raster font cannot repeat.
    RasterFontData MakeRasterFont() const;

    // TTF_RenderUTF8_Shaded of the UTF-8 text; throws std::runtime_error when it renders nothing.
    ShadedText RenderShaded(std::string_view text, Rgb foreground, Rgb background) const;

  private:
    struct Shaper;
    RasterGlyph Glyph(char32_t code) const;

    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    std::unique_ptr<TTF_Font, FontCloser> font_;
    std::unique_ptr<Shaper> shaper_;
};
