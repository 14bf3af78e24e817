// The 640 x 480 board picture: purple background, the dartboard with its number ring, the three
// command labels and the two sum marks. The score and dart cells are left plain purple for the
// glyphs that are copied over them.
#pragma once

#include "font_lettering.h"
#include "indexed_image.h"

inline constexpr int kBoardPictureWidth = 640;
inline constexpr int kBoardPictureHeight = 480;

// lettering is the 12-pixel sans-serif face of the number ring and the labels.
IndexedImage DrawBoardPicture(const FontLettering& lettering);
