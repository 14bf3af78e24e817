// The standard 16-colour palette that the program's pictures, cursor and icon use, with names for
// failure messages.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kDarkRed{128, 0, 0};
inline constexpr Rgb kDarkGreen{0, 128, 0};
inline constexpr Rgb kPurple{128, 0, 128};
inline constexpr Rgb kLightGrey{192, 192, 192};
inline constexpr Rgb kDarkGrey{128, 128, 128};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kWhite{255, 255, 255};

// The standard 16-colour palette in its usual order.
extern const std::vector<Rgb> kStandardPalette;

// The colour as 0xRRGGBB, the form of a Picture's pixels.
constexpr std::uint32_t Packed(Rgb colour) {
    return std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
}

// "purple (128, 0, 128)" for the standard colours, "(r, g, b)" for any other.
std::string ColourName(Rgb colour);
std::ostream& operator<<(std::ostream& out, Rgb colour);

}  // namespace testsupport
