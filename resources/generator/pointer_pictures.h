// The dart seen from above, pointing at the top-left corner: the 32 x 32 picture shared by the
// cursor and the large icon image, and the 16 x 16 small icon image.
#pragma once

#include "indexed_image.h"

// Black, white and transparent only; the point of the dart is pixel (0, 0), the cursor's hot spot.
MaskedImage DrawDart();
// Black, dark grey, white and transparent.
MaskedImage DrawSmallDart();
