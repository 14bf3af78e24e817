// The glyphs that compose every number on the panel: big and small hand-lettered digits, the small
// multiplication cross and the two blanks. Each glyph holds the purple background and one ink.
#pragma once

#include "indexed_image.h"

inline constexpr int kBigGlyphWidth = 40;
inline constexpr int kBigGlyphHeight = 60;
inline constexpr int kSmallGlyphWidth = 20;
inline constexpr int kSmallGlyphHeight = 30;

// digit is 0 to 9; the same digit has the same shape in every ink.
IndexedImage DrawBigDigit(int digit, Colour ink);
IndexedImage DrawSmallDigit(int digit, Colour ink);
IndexedImage DrawSmallCross(Colour ink);
IndexedImage DrawBigBlank();
IndexedImage DrawSmallBlank();
