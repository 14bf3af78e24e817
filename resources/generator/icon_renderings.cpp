// Converts the icon's images to RGBA, and draws the 32 x 32 dart as a shape so that larger icons
// show the same point, knurled barrel, shaft and chequered flight with smooth edges. The shape is
// written from the same measures as DrawDart(): a needle and barrel along the diagonal, read as
// rows v and horizontal offsets h = u - v from the axis, then the flight's ellipse on top.
#include "icon_renderings.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

// The flight's ellipse through pixel columns 14 to 31 and rows 13 to 31 of the 32 x 32 dart.
constexpr double kFlightCentreU = 23.0, kFlightCentreV = 22.5;
constexpr double kFlightRadiusU = 9.0, kFlightRadiusV = 9.5;
constexpr double kDesignSize = 32.0;
constexpr int kSamplesPerSide = 6;

bool InsideFlight(double u, double v) {
    const double du = (u - kFlightCentreU) / kFlightRadiusU;
    const double dv = (v - kFlightCentreV) / kFlightRadiusV;
    return du * du + dv * dv <= 1.0;
}

// Black outline one unit wide where a step of one unit leaves the ellipse, a black band three
// units wide along the axis, and a chequer of unit squares.
Colour FlightColour(double u, double v) {
    const bool rim = !InsideFlight(u - 1, v) || !InsideFlight(u + 1, v) ||
                     !InsideFlight(u, v - 1) || !InsideFlight(u, v + 1);
    if (rim || std::abs(u - v) < 1.5)
        return Colour::kBlack;
    const auto squares = static_cast<long>(std::floor(u) + std::floor(v));
    return squares % 2 == 0 ? Colour::kWhite : Colour::kBlack;
}

// A line one unit wide along the axis in the core colour, with a black unit either side.
std::optional<Colour> OutlinedLine(double h, Colour core) {
    if (std::abs(h) < 0.5)
        return core;
    return std::abs(h) < 1.5 ? std::optional(Colour::kBlack) : std::nullopt;
}

// Point (rows 0 to 3, black at the tip), barrel (rows 4 to 13, five stripes alternating black and
// white) and shaft (rows 14 to 16), by row and offset.
std::optional<Colour> BodyColour(double v, double h) {
    if (v < 4)
        return OutlinedLine(h, v < 1 ? Colour::kBlack : Colour::kWhite);
    if (v < 14) {
        if (std::abs(h) >= 2.5)
            return std::nullopt;
        const auto stripe = static_cast<long>(std::floor(h + 0.5));
        return stripe % 2 == 0 ? Colour::kBlack : Colour::kWhite;
    }
    if (v < 17)
        return OutlinedLine(h, Colour::kWhite);
    return std::nullopt;
}

// The colour of the dart's samples inside pixel (x, y), averaged over the samples it covers
// (straight, not premultiplied), and the share it covers as alpha.
std::array<std::uint8_t, 4> AveragePixel(int x, int y, double unitsPerSample) {
    constexpr int kSamples = kSamplesPerSide * kSamplesPerSide;
    int covered = 0;
    std::array<int, 3> sums = {0, 0, 0};
    for (int sy = 0; sy < kSamplesPerSide; ++sy) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
            const std::optional<Colour> colour =
                DartColourAt((x * kSamplesPerSide + sx + 0.5) * unitsPerSample,
                             (y * kSamplesPerSide + sy + 0.5) * unitsPerSample);
            if (!colour)
                continue;
            const Rgb rgb = kStandardPalette[static_cast<std::size_t>(*colour)];
            sums[0] += rgb.red;
            sums[1] += rgb.green;
            sums[2] += rgb.blue;
            ++covered;
        }
    }
    const auto average = [covered](int sum) {
        return static_cast<std::uint8_t>(covered == 0 ? 0 : (sum + covered / 2) / covered);
    };
    return {average(sums[0]), average(sums[1]), average(sums[2]),
            static_cast<std::uint8_t>((covered * 255 + kSamples / 2) / kSamples)};
}

}  // namespace

RgbaImage ToRgba(const MaskedImage& image) {
    RgbaImage rgba{image.Width(), image.Height(), {}};
    rgba.samples.reserve(static_cast<std::size_t>(image.Width()) *
                         static_cast<std::size_t>(image.Height()) * 4);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgb colour = kStandardPalette[static_cast<std::size_t>(image.Colours().At(x, y))];
            if (image.IsTransparent(x, y))
                rgba.samples.insert(rgba.samples.end(), {0, 0, 0, 0});
            else
                rgba.samples.insert(rgba.samples.end(),
                                    {colour.red, colour.green, colour.blue, 255});
        }
    }
    return rgba;
}

std::optional<Colour> DartColourAt(double u, double v) {
    if (u < 0 || v < 0 || u >= kDesignSize || v >= kDesignSize)
        return std::nullopt;
    if (InsideFlight(u, v))
        return FlightColour(u, v);
    return BodyColour(v, u - v);
}

RgbaImage RenderDart(int size) {
    if (size <= 0)
        throw std::invalid_argument("icon size must be positive");
    RgbaImage image{size, size, {}};
    image.samples.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const double unitsPerSample = kDesignSize / (size * kSamplesPerSide);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::array<std::uint8_t, 4> pixel = AveragePixel(x, y, unitsPerSample);
            image.samples.insert(image.samples.end(), pixel.begin(), pixel.end());
        }
    }
    return image;
}

RgbaImage DrawInstallerPicture() {
    constexpr int kWidth = 164, kHeight = 314, kDartSize = 128;
    const Rgb background = kStandardPalette[static_cast<std::size_t>(Colour::kPurple)];
    const RgbaImage dart = RenderDart(kDartSize);
    const int left = (kWidth - kDartSize) / 2, top = (kHeight - kDartSize) / 2;
    RgbaImage picture{kWidth, kHeight, {}};
    picture.samples.reserve(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool onDart =
                x >= left && x < left + kDartSize && y >= top && y < top + kDartSize;
            const std::size_t at =
                onDart ? (static_cast<std::size_t>(y - top) * kDartSize + (x - left)) * 4 : 0;
            const unsigned alpha = onDart ? dart.samples[at + 3] : 0;
            const std::array<std::uint8_t, 3> under = {background.red, background.green,
                                                       background.blue};
            for (std::size_t c = 0; c < 3; ++c) {
                const unsigned over = onDart ? dart.samples[at + c] : 0;
                picture.samples.push_back(static_cast<std::uint8_t>(
                    (over * alpha + under[c] * (255 - alpha) + 127) / 255));
            }
            picture.samples.push_back(255);
        }
    }
    return picture;
}
