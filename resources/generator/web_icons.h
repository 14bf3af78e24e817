// The installed web page's icons: the dart of the program's icon, drawn smoothly on an opaque
// black square, as an app launcher shows it beside other apps on a black theme.
#pragma once

#include "png_file.h"

// size x size pixels; the dart fills the middle four fifths, so a launcher that rounds the corners
// or cuts a circle out of the square keeps all of it.
RgbaImage RenderWebIcon(int size);
