// The standard palette's colours and names.
#include "tests/support/palette.h"

namespace testsupport {

// Keeps the sixteen colours in a fixed order and names a colour by its position there: ColourName
// searches the list for an equal colour and takes the text at the same index of its own array. The
// stream operator prints through ColourName, so failure messages show colours the same way.
const std::vector<Rgb> kStandardPalette = {kBlack,      kDarkRed,      kDarkGreen,    {128, 128, 0},
                                           {0, 0, 128}, kPurple,       {0, 128, 128}, kLightGrey,
                                           kDarkGrey,   kRed,          {0, 255, 0},   kYellow,
                                           {0, 0, 255}, {255, 0, 255}, kCyan,         kWhite};

std::string ColourName(Rgb colour) {
    // Entry i names kStandardPalette[i], so both lists must change together: index 3 is {128, 128,
    // 0} and reads "olive".
    const char* const names[] = {"black", "dark red",   "dark green", "olive", "navy",  "purple",
                                 "teal",  "light grey", "dark grey",  "red",   "green", "yellow",
                                 "blue",  "magenta",    "cyan",       "white"};
    const std::string numbers = "(" + std::to_string(colour.red) + ", " +
                                std::to_string(colour.green) + ", " + std::to_string(colour.blue) +
                                ")";
    for (std::size_t i = 0; i < kStandardPalette.size(); ++i) {
        if (kStandardPalette[i] == colour)
            return std::string(names[i]) + " " + numbers;
    }
    return numbers;
}

std::ostream& operator<<(std::ostream& out, Rgb colour) {
    return out << ColourName(colour);
}

}  // namespace testsupport
