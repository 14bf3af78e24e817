// The default font's reference renderings: what SDL2_ttf's shaded rendering drew for each text the
// program draws with that font (and for all printable ASCII characters and the box), as the
// resource generator recorded them at build time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/picture.h"

namespace testsupport {

struct FontSample {
    std::string text;
    std::uint32_t foreground = 0;  // 0xRRGGBB
    std::uint32_t background = 0;
    Picture picture;
};

// Throws std::runtime_error when the recorded samples are missing or damaged.
std::vector<FontSample> DefaultFontSamples();

// The sample of the text, or null.
const FontSample* FindSample(const std::vector<FontSample>& samples, const std::string& text);

}  // namespace testsupport
