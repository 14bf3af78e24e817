// Draws both darts along the picture's diagonal: point, barrel, shaft and a round flight in the
// bottom-right corner crossed by a black band along the dart's axis.
#include "pointer_pictures.h"

#include <cstdlib>

namespace {

// Pixel (x, y) lies inside the ellipse through the given pixel columns and rows.
bool InsideEllipse(int x, int y, int left, int top, int right, int bottom) {
    const double cx = (left + right + 1) / 2.0, cy = (top + bottom + 1) / 2.0;
    const double rx = (right - left + 1) / 2.0, ry = (bottom - top + 1) / 2.0;
    const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
    return u * u + v * v <= 1.0;
}

struct PixelBox {
    int left;
    int top;
    int right;
    int bottom;
};

// A round flight: outlined in black where it meets the outside, filled with fill(x, y).
template <typename Fill>
void PaintFlight(MaskedImage& image, PixelBox box, Fill fill) {
    const auto inside = [&](int x, int y) {
        return InsideEllipse(x, y, box.left, box.top, box.right, box.bottom);
    };
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            if (!inside(x, y))
                continue;
            const bool rim =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            image.Set(x, y, rim ? Colour::kBlack : fill(x, y));
        }
    }
}

}  // namespace

MaskedImage DrawDart() {
    MaskedImage image(32, 32);
    // The point: a white needle outlined in black, its tip at the hot spot.
    image.Set(0, 0, Colour::kBlack);
    for (int i = 0; i <= 3; ++i) {
        if (i > 0)
            image.Set(i, i, Colour::kWhite);
        image.Set(i + 1, i, Colour::kBlack);
        image.Set(i, i + 1, Colour::kBlack);
    }
    // The barrel: five pixels across, alternating black and white like knurled metal.
    for (int along = 4; along <= 13; ++along) {
        for (int across = -2; across <= 2; ++across) {
            if (along + across < 0)
                continue;
            image.Set(along + across, along, (across % 2 == 0) ? Colour::kBlack : Colour::kWhite);
        }
    }
    // The shaft: short, white, outlined.
    for (int along = 14; along <= 16; ++along) {
        image.Set(along, along, Colour::kWhite);
        image.Set(along + 1, along, Colour::kBlack);
        image.Set(along - 1, along, Colour::kBlack);
    }
    // The flight: a checkered disc crossed along the axis by a black band three pixels wide.
    PaintFlight(image, {14, 13, 31, 31}, [](int x, int y) {
        if (std::abs(x - y) <= 1)
            return Colour::kBlack;
        return (x + y) % 2 == 0 ? Colour::kWhite : Colour::kBlack;
    });
    return image;
}

MaskedImage DrawSmallDart() {
    MaskedImage image(16, 16);
    for (int i = 0; i <= 3; ++i)
        image.Set(i, i, Colour::kBlack);
    // A grey barrel three pixels wide from (3, 4) to (8, 8).
    for (int y = 4; y <= 8; ++y) {
        for (int x = y - 2; x <= y; ++x)
            image.Set(x, y, Colour::kDarkGrey);
    }
    PaintFlight(image, {8, 8, 15, 15}, [](int x, int y) {
        return (x == y && x >= 10 && x <= 14) ? Colour::kBlack : Colour::kWhite;
    });
    return image;
}
