// The probe the resource tests share: the bounding box of the pixels of one colour within a region
// of one of the program's pictures.
#pragma once

#include <functional>
#include <optional>
#include <ostream>

#include "tests/support/picture.h"

// Inclusive pixel bounds.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool Contains(const Box& inner) const {
        return inner.left >= left && inner.right <= right && inner.top >= top &&
               inner.bottom <= bottom;
    }
    Box Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    friend bool operator==(const Box&, const Box&) = default;
};
std::ostream& operator<<(std::ostream& out, const Box& box);

// The bounds of the pixels in region (clipped to the image) that satisfy wanted; nullopt if none.
std::optional<Box> BoundsWhere(const testsupport::DecodedImage& image, Box region,
                               const std::function<bool(testsupport::Rgb)>& wanted);
std::optional<Box> BoundsOf(const testsupport::DecodedImage& image, Box region,
                            testsupport::Rgb colour);
