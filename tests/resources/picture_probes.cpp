// Bounding boxes of colours in the program's pictures.
#include "picture_probes.h"

#include <algorithm>

using testsupport::DecodedImage;
using testsupport::Rgb;

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "x " << box.left << "-" << box.right << ", y " << box.top << "-" << box.bottom;
}

// Region edges are inclusive, so a region of x 0-9 on an image 5 pixels wide scans x 0 to 4. A
// default Box has its right below its left, scans no pixel and gives nullopt.
std::optional<Box> BoundsWhere(const DecodedImage& image, Box region,
                               const std::function<bool(Rgb)>& wanted) {
    std::optional<Box> bounds;
    for (int y = std::max(region.top, 0); y <= std::min(region.bottom, image.height - 1); ++y) {
        for (int x = std::max(region.left, 0); x <= std::min(region.right, image.width - 1); ++x) {
            if (!wanted(image.At(x, y)))
                continue;
            // The first match sets all four edges, and later ones can only widen them: matches at
            // (3, 2) and then (1, 5) give x 1-3, y 2-5.
            if (!bounds) {
                bounds = Box{x, y, x, y};
                continue;
            }
            bounds->left = std::min(bounds->left, x);
            bounds->right = std::max(bounds->right, x);
            bounds->top = std::min(bounds->top, y);
            bounds->bottom = std::max(bounds->bottom, y);
        }
    }
    return bounds;
}

std::optional<Box> BoundsOf(const DecodedImage& image, Box region, Rgb colour) {
    return BoundsWhere(image, region, [colour](Rgb c) { return c == colour; });
}
