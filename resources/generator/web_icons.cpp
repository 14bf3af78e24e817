// The dart on black: RenderDart's picture at four fifths of the size, laid over an opaque black
// square, each pixel's colour weighted by its coverage.
#include "web_icons.h"

#include <cstddef>

#include "icon_renderings.h"

RgbaImage RenderWebIcon(int size) {
    const int dartSize = size * 4 / 5;
    const int margin = (size - dartSize) / 2;
    const RgbaImage dart = RenderDart(dartSize);
    RgbaImage icon{size, size, {}};
    icon.samples.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    for (std::size_t i = 3; i < icon.samples.size(); i += 4)
        icon.samples[i] = 255;
    for (int y = 0; y < dartSize; ++y) {
        for (int x = 0; x < dartSize; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y) * dartSize + x) * 4;
            const std::size_t to = (static_cast<std::size_t>(y + margin) * size + (x + margin)) * 4;
            const unsigned alpha = dart.samples[from + 3];
            for (int channel = 0; channel < 3; ++channel)
                icon.samples[to + channel] =
                    static_cast<std::uint8_t>((dart.samples[from + channel] * alpha + 127) / 255);
        }
    }
    return icon;
}
