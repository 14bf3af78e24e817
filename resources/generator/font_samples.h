// Reference renderings for the default font's tests: every text the program draws with it, in the
// colours it draws them in, plus all printable ASCII characters, a sentence that starts with a
// letter reaching left of the pen, and the box that stands for a character outside the font, each
// as SDL2_ttf's shaded rendering shows it.
//
// The file, numbers little-endian: "TVFS", u32 count, then per sample u16 text length, the UTF-8
// text, text colour and background as red, green, blue bytes, u16 width, u16 height, and the
// pixels row by row as red, green, blue bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "default_font.h"

std::vector<std::uint8_t> RenderFontSamples(const DefaultFontRenderer& renderer);
