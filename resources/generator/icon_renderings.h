// The program's icon for desktop icon themes: the images of icon 128 as RGBA pixels, and the dart
// of its 32 x 32 image drawn smoothly at larger sizes; and the Windows installer's side picture
// with that dart. It writes no file.
#pragma once

#include <optional>

#include "indexed_image.h"
#include "png_file.h"

// Transparent pixels become (0, 0, 0, 0), the others their standard-palette colour, opaque.
RgbaImage ToRgba(const MaskedImage& image);

// The dart of DrawDart() as a shape, in units of that 32 x 32 picture's pixels: the colour at the
// point (u, v), or std::nullopt where the dart is not. At each pixel's centre (x + 0.5, y + 0.5)
// it gives that pixel of DrawDart(); between centres its edges run straight and round instead of
// in steps.
std::optional<Colour> DartColourAt(double u, double v);

// The same dart at size x size pixels: each pixel averages a grid of DartColourAt samples, so
// edges are smoothed by partial transparency and blended colours.
RgbaImage RenderDart(int size);

// The picture beside the Windows installer's welcome and finish pages: 164 x 314 pixels of the
// board's purple with the dart rendered at 128 pixels in the middle, opaque.
RgbaImage DrawInstallerPicture();
