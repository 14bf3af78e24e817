// SDL2_ttf renders one glyph at a time into an 8-bit surface whose pixel values are the coverage;
// where that bitmap lies relative to the pen follows from how SDL2_ttf sizes a line (the glyphs'
// measured boxes, the line's left and top edges at 0 unless a glyph reaches past them). The pen
// positions come from HarfBuzz, set up as SDL2_ttf sets up its own font for shaping.
#include "default_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <SDL.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <stdexcept>

std::string EncodeUtf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastPrintable = 0x7E;

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

SurfacePtr Render(TTF_Font* font, const std::string& text, Rgb foreground, Rgb background) {
    return SurfacePtr(TTF_RenderUTF8_Shaded(
        font, text.c_str(), {foreground.red, foreground.green, foreground.blue, 255},
        {background.red, background.green, background.blue, 255}));
}

}  // namespace

// A FreeType face and a HarfBuzz font over it, as SDL2_ttf makes them for a font it opens.
struct DefaultFontRenderer::Shaper {
    Shaper(const std::string& fontPath, int points, unsigned dpi) {
        if (FT_Init_FreeType(&library) != 0)
            throw std::runtime_error("cannot start FreeType");
        if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
            FT_Done_FreeType(library);
            throw std::runtime_error("FreeType cannot open " + fontPath);
        }
        SelectUnicodeCharmap();
        if (FT_Set_Char_Size(face, 0, points * 64, dpi, dpi) != 0) {
            FT_Done_Face(face);
            FT_Done_FreeType(library);
            throw std::runtime_error("FreeType cannot size " + fontPath);
        }
        font = hb_ft_font_create(face, nullptr);
        hb_ft_font_set_load_flags(font, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
    }
    ~Shaper() {
        hb_font_destroy(font);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    // The UCS-4 map if there is one, else a 16-bit Unicode one: SDL2_ttf's order.
    void SelectUnicodeCharmap() {
        for (const bool full : {true, false}) {
            for (int i = 0; i < face->num_charmaps; ++i) {
                const FT_CharMap map = face->charmaps[i];
                const bool fits = full ? (map->platform_id == 3 && map->encoding_id == 10)
                                       : ((map->platform_id == 3 && map->encoding_id <= 1) ||
                                          (map->platform_id == 2 && map->encoding_id == 1) ||
                                          map->platform_id == 0);
                if (fits) {
                    FT_Set_Charmap(face, map);
                    return;
                }
            }
        }
    }

    // The horizontal advances of the glyphs HarfBuzz makes of the text, in 1/64 pixel; throws when
    // it makes other than one glyph per character, or moves one off its pen position.
    std::vector<std::int32_t> Advances(const std::u32string& codes) const {
        std::string text;
        for (const char32_t code : codes)
            text += EncodeUtf8(code);
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
        hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
        hb_shape(font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        std::vector<std::int32_t> advances;
        bool placedInLine = count == codes.size();
        for (unsigned i = 0; placedInLine && i < count; ++i) {
            placedInLine = positions[i].x_offset == 0 && positions[i].y_offset == 0 &&
                           positions[i].y_advance == 0;
            advances.push_back(positions[i].x_advance);
        }
        hb_buffer_destroy(buffer);
        if (!placedInLine) {
            throw std::runtime_error("shaping \"" + text +
                                     "\" does more than place one glyph after the other");
        }
        return advances;
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
};

DefaultFontRenderer::DefaultFontRenderer(const std::string& fontPath, int points, unsigned dpi) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    font_.reset(TTF_OpenFontDPI(fontPath.c_str(), points, dpi, dpi));
    if (!font_) {
        const std::string error = TTF_GetError();
        TTF_Quit();
        throw std::runtime_error("cannot open font " + fontPath + ": " + error);
    }
    shaper_ = std::make_unique<Shaper>(fontPath, points, dpi);
}

DefaultFontRenderer::~DefaultFontRenderer() {
    shaper_.reset();
    font_.reset();
    TTF_Quit();
}

RasterGlyph DefaultFontRenderer::Glyph(char32_t code) const {
    RasterGlyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font_.get(), code, &minX, &maxX, &minY, &maxY, nullptr) != 0)
        throw std::runtime_error(std::string("TTF_GlyphMetrics32: ") + TTF_GetError());
    glyph.boxLeft = minX;
    glyph.boxWidth = maxX - minX;
    glyph.boxTop = maxY;
    glyph.boxRows = maxY - minY;
    glyph.advance = shaper_->Advances({code}).front();

    // SDL2_ttf's line starts at the pen, 0, unless the glyph reaches left of it, and its top at
    // the font's top unless the glyph reaches above that.
    const int ascent = TTF_FontAscent(font_.get());
    const int lineLeft = std::min(0, glyph.boxLeft);
    const int lineTop = std::min(0, ascent - glyph.boxTop);
    if (std::max({0, glyph.boxLeft + glyph.boxWidth, glyph.advance / 64}) - lineLeft <= 0)
        return glyph;  // nothing to render: SDL2_ttf refuses a text of no width
    const SurfacePtr surface = Render(font_.get(), EncodeUtf8(code), {255, 255, 255}, {0, 0, 0});
    if (!surface)
        throw std::runtime_error(std::string("cannot render a glyph: ") + TTF_GetError());
    // The surface's pixel values are the coverage; crop it to the pixels with any.
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    const auto level = [&](int x, int y) { return pixels[y * surface->pitch + x]; };
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (level(x, y) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return glyph;
    glyph.inkLeft = left + lineLeft;
    glyph.inkTop = ascent - (top + lineTop);
    glyph.inkWidth = right - left + 1;
    glyph.inkRows = bottom - top + 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x)
            glyph.coverage.push_back(level(x, y));
    }
    return glyph;
}

RasterFontData DefaultFontRenderer::MakeRasterFont() const {
    RasterFontData font;
    font.height = TTF_FontHeight(font_.get());
    font.ascent = TTF_FontAscent(font_.get());
    font.lineSkip = TTF_FontLineSkip(font_.get());
    font.firstCode = static_cast<int>(kFirstPrintable);
    if (TTF_GlyphIsProvided32(font_.get(), kMissingCodePoint))
        throw std::runtime_error("the font has a glyph for the code point that stands for none");
    std::u32string codes;
    for (char32_t code = kFirstPrintable; code <= kLastPrintable; ++code)
        codes += code;
    codes += kMissingCodePoint;
    for (const char32_t code : codes)
        font.glyphs.push_back(Glyph(code));

    // Shaping a pair moves the pen after the first glyph by its advance and the pair's kerning,
    // and leaves the second glyph's advance alone when kerning is pairwise.
    for (std::size_t first = 0; first < codes.size(); ++first) {
        for (std::size_t second = 0; second < codes.size(); ++second) {
            const std::vector<std::int32_t> advances =
                shaper_->Advances({codes[first], codes[second]});
            if (advances[1] != font.glyphs[second].advance) {
                throw std::runtime_error("shaping changes the advance of a pair's second glyph");
            }
            const std::int32_t adjustment = advances[0] - font.glyphs[first].advance;
            if (adjustment != 0) {
                font.kerning.push_back(
                    {static_cast<int>(first), static_cast<int>(second), adjustment});
            }
        }
    }
    return font;
}

ShadedText DefaultFontRenderer::RenderShaded(std::string_view text, Rgb foreground,
                                             Rgb background) const {
    const SurfacePtr surface = Render(font_.get(), std::string(text), foreground, background);
    if (!surface || !surface->format->palette)
        throw std::runtime_error("cannot render \"" + std::string(text) + "\": " + TTF_GetError());
    ShadedText shaded{surface->w, surface->h, {}};
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    const SDL_Color* palette = surface->format->palette->colors;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const SDL_Color c = palette[pixels[y * surface->pitch + x]];
            shaded.pixels.push_back({c.r, c.g, c.b});
        }
    }
    return shaded;
}
