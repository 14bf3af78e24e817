// Hand-lettered digits: each is a few brush movements designed in a unit box (x and y from 0 to
// 1, y downwards) and painted with a round brush scaled to the glyph's size, so big and small
// digits share their shapes.
#include "glyph_pictures.h"

#include <stdexcept>
#include <vector>

#include "brush.h"

namespace {

// Where a glyph's ink may lie (inclusive pixel bounds) and how broad its brush is.
struct GlyphFrame {
    int cellWidth;
    int cellHeight;
    int inkLeft;
    int inkTop;
    int inkRight;
    int inkBottom;
    double brushRadius;
};

constexpr GlyphFrame kBig{kBigGlyphWidth, kBigGlyphHeight, 4, 5, 34, 52, 3.25};
constexpr GlyphFrame kSmall{kSmallGlyphWidth, kSmallGlyphHeight, 2, 2, 17, 25, 1.6};
constexpr GlyphFrame kCross{kSmallGlyphWidth, kSmallGlyphHeight, 3, 14, 18, 29, 1.6};

// The letterer's movements for one digit, in the unit box. Each shape avoids its neighbours'
// look: the 1 has a flag and a foot (unlike the 7), the 3 stays open on the left (unlike the 8),
// the 5 has a flat roof and a corner (unlike the round-topped 6).
std::vector<Stroke> DigitMovements(int digit) {
    switch (digit) {
        case 0:
            return {Arc({0.5, 0.5}, 0.5, 0.5, 0, 360)};
        case 1:
            return {{{0.12, 0.24}, {0.56, 0.0}, {0.56, 1.0}}, {{0.18, 1.0}, {0.94, 1.0}}};
        case 2: {
            Stroke s = Arc({0.5, 0.27}, 0.48, 0.27, -68, 128);
            Extend(s, {{0.0, 1.0}, {1.0, 1.0}});
            return {s};
        }
        case 3: {
            Stroke s = Arc({0.47, 0.225}, 0.44, 0.225, -52, 180);
            Extend(s, Arc({0.47, 0.725}, 0.53, 0.275, 0, 230));
            return {s, {{0.34, 0.45}, {0.47, 0.45}}};
        }
        case 4:
            return {{{0.72, 1.0}, {0.72, 0.0}, {0.0, 0.7}, {1.0, 0.7}}};
        case 5: {
            Stroke s{{0.94, 0.0}, {0.1, 0.0}, {0.04, 0.47}};
            Extend(s, Arc({0.48, 0.69}, 0.52, 0.31, -52, 236));
            return {s};
        }
        case 6: {
            Stroke s = Arc({0.9, 0.69}, 0.9, 0.69, -8, -90);
            Extend(s, Arc({0.5, 0.69}, 0.5, 0.31, 270, -90));
            return {s};
        }
        case 7:
            return {{{0.0, 0.0}, {1.0, 0.0}, {0.62, 0.46}, {0.42, 1.0}}};
        case 8:
            return {Arc({0.5, 0.215}, 0.38, 0.215, 0, 360), Arc({0.5, 0.715}, 0.5, 0.285, 0, 360)};
        case 9: {
            // The 6 turned upside down.
            std::vector<Stroke> movements = DigitMovements(6);
            for (Stroke& s : movements) {
                for (Point& p : s)
                    p = {1.0 - p.x, 1.0 - p.y};
            }
            return movements;
        }
        default:
            throw std::invalid_argument("no such digit");
    }
}

// Paints movements designed in the unit box so that the brush's ink just fills the ink bounds.
IndexedImage Letter(const GlyphFrame& frame, std::vector<Stroke> movements, Colour ink) {
    const double r = frame.brushRadius;
    const double left = frame.inkLeft + r, top = frame.inkTop + r;
    const double width = frame.inkRight + 1 - r - left;
    const double height = frame.inkBottom + 1 - r - top;
    for (Stroke& s : movements) {
        for (Point& p : s)
            p = {left + p.x * width, top + p.y * height};
    }
    IndexedImage image(frame.cellWidth, frame.cellHeight, Colour::kPurple);
    PaintStrokes(image, movements, r, ink);
    return image;
}

}  // namespace

IndexedImage DrawBigDigit(int digit, Colour ink) {
    return Letter(kBig, DigitMovements(digit), ink);
}

IndexedImage DrawSmallDigit(int digit, Colour ink) {
    return Letter(kSmall, DigitMovements(digit), ink);
}

IndexedImage DrawSmallCross(Colour ink) {
    return Letter(kCross, {{{0.0, 0.0}, {1.0, 1.0}}, {{1.0, 0.0}, {0.0, 1.0}}}, ink);
}

IndexedImage DrawBigBlank() {
    return {kBigGlyphWidth, kBigGlyphHeight, Colour::kPurple};
}

IndexedImage DrawSmallBlank() {
    return {kSmallGlyphWidth, kSmallGlyphHeight, Colour::kPurple};
}
