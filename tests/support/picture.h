// Pictures as plain RGB pixels for tests: the program's own pictures by id, read with the tests'
// own decoder, and naming the glyph that fills a cell of a screenshot, so a test can say "the
// units cell shows a red 1".
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/support/bitmap_files.h"

namespace testsupport {

// 0xRRGGBB per pixel, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The image's colours as 0xRRGGBB pixels, the form screenshots take; the mask is left out.
Picture ToPicture(const DecodedImage& image);

// The BITMAP resource with this id, decoded; throws std::runtime_error when the program has none
// or its bytes are not a well-formed BMP file.
DecodedImage ProgramPicture(int id);

// The program's own pictures by resource id as pixels, decoded once each. An id that is missing
// gives an empty picture, which matches no cell; a damaged picture throws as ProgramPicture does.
class ProgramPictures {
  public:
    const Picture& Get(int id);

  private:
    std::map<int, Picture> decoded;
};

// True when the w × h cell at (left, top) of the screen equals the picture's top-left w × h pixels.
bool CellShows(const Picture& screen, int left, int top, const Picture& glyph, int w, int h);

// The id among the candidates whose picture fills the cell, or std::nullopt.
std::optional<int> IdentifyCell(ProgramPictures& pictures, const Picture& screen, int left, int top,
                                int w, int h, std::span<const int> candidateIds);

// A readable name for a glyph id ("big red 4", "small cyan cross", …) for failure messages.
std::string GlyphName(std::optional<int> id);

}  // namespace testsupport
