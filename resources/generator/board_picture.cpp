// Paints the board picture pixel by pixel from the board's geometry (the same centre, ring radii
// and 18-degree sectors that the hit-test uses), then letters it and adds the hand-drawn marks.
#include "board_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "brush.h"

namespace {

constexpr double kCentreX = 320.0;
constexpr double kCentreY = 257.0;

// Ring boundaries from the centre outwards: double bull, single bull, inner singles, triple ring,
// outer singles, double ring.
constexpr std::array<double, 6> kRingRadii = {16, 33, 118, 138, 187, 207};
constexpr double kOuterRadius = kRingRadii.back();
constexpr double kBullRadius = kRingRadii[1];
// Wires are about three pixels wide, centred on the boundary they mark.
constexpr double kWireHalfWidth = 1.5;

constexpr double kSectorDegrees = 18.0;
// Clockwise from straight up, the 20 centred on the vertical.
constexpr std::array<int, 20> kSectorNumbers = {20, 1,  18, 4,  13, 6,  10, 15, 2,  17,
                                                3,  19, 7,  16, 8,  11, 14, 9,  12, 5};
// The numbers stand on a circle of about 216. Each starts at kNumberRingRadius (which keeps the 20
// clear of the top strip) and moves outwards until all its ink is kNumberClearance from the centre,
// leaving a purple gap between it and the board's outer wire, but never below the last row the
// window shows (the 3 at the bottom keeps its place).
constexpr double kNumberRingRadius = 215.0;
constexpr double kNumberClearance = 210.0;
constexpr int kLastVisibleRow = 477;

enum class Ring { kDoubleBull, kSingleBull, kInnerSingle, kTriple, kOuterSingle, kDouble, kOff };

Ring RingAt(double distance) {
    for (std::size_t i = 0; i < kRingRadii.size(); ++i) {
        if (distance < kRingRadii[i])
            return static_cast<Ring>(i);
    }
    return Ring::kOff;
}

// Degrees clockwise from straight up, in [0, 360).
double DirectionDegrees(double dx, double dy) {
    const double degrees = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

int SectorIndex(double degrees) {
    return static_cast<int>(std::floor((degrees + kSectorDegrees / 2) / kSectorDegrees)) % 20;
}

// The sectors alternate around the board, starting with the 20's black singles and red scoring
// rings; the others have light grey singles and dark green scoring rings.
Colour AreaColour(Ring ring, int sectorIndex) {
    const bool darkSector = sectorIndex % 2 == 0;
    switch (ring) {
        case Ring::kDoubleBull:
            return Colour::kDarkGreen;
        case Ring::kSingleBull:
            return Colour::kRed;
        case Ring::kInnerSingle:
        case Ring::kOuterSingle:
            return darkSector ? Colour::kBlack : Colour::kLightGrey;
        case Ring::kTriple:
        case Ring::kDouble:
            return darkSector ? Colour::kRed : Colour::kDarkGreen;
        case Ring::kOff:
            break;
    }
    return Colour::kPurple;
}

bool OnWire(double dx, double dy) {
    const double distance = std::hypot(dx, dy);
    for (double radius : kRingRadii) {
        if (std::abs(distance - radius) < kWireHalfWidth)
            return true;
    }
    if (distance < kBullRadius || distance > kOuterRadius)
        return false;
    // Distance from the nearest sector boundary, measured across the radial wire.
    const double fromBoundary =
        std::remainder(DirectionDegrees(dx, dy) - kSectorDegrees / 2, kSectorDegrees);
    return distance * std::abs(std::sin(fromBoundary * std::numbers::pi / 180.0)) < kWireHalfWidth;
}

void PaintDartboard(IndexedImage& image) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const double dx = x - kCentreX, dy = y - kCentreY;
            if (OnWire(dx, dy)) {
                image.Set(x, y, Colour::kBlack);
                continue;
            }
            const Ring ring = RingAt(std::hypot(dx, dy));
            if (ring != Ring::kOff) {
                image.Set(x, y, AreaColour(ring, SectorIndex(DirectionDegrees(dx, dy))));
            }
        }
    }
}

bool TouchesBlack(const IndexedImage& image, int x, int y) {
    for (int ny = y - 1; ny <= y + 1; ++ny) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
            if (image.Contains(nx, ny) && image.At(nx, ny) == Colour::kBlack)
                return true;
        }
    }
    return false;
}

// A one-pixel shadow lines the light grey and red areas along their wires, as on a real board
// where the wire stands proud of the segments.
void PaintWireEdges(IndexedImage& image) {
    const IndexedImage plain = image;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Colour colour = plain.At(x, y);
            if (colour != Colour::kLightGrey && colour != Colour::kRed)
                continue;
            if (!TouchesBlack(plain, x, y))
                continue;
            image.Set(x, y, colour == Colour::kLightGrey ? Colour::kDarkGrey : Colour::kDarkRed);
        }
    }
}

// The nearest distance from the board's centre of the mask's ink stamped at (left, top).
double NearestInk(const InkMask& mask, int left, int top) {
    double nearest = kBoardPictureWidth;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.At(x, y)) {
                nearest = std::min(nearest, std::hypot(left + x - kCentreX, top + y - kCentreY));
            }
        }
    }
    return nearest;
}

struct Placement {
    int left;
    int top;
};

// The placement that centres the mask's ink on the point at radius in the direction of radians.
Placement OnCircle(const InkMask& mask, double radius, double radians) {
    return {
        static_cast<int>(std::lround(kCentreX + radius * std::sin(radians) - mask.width / 2.0)),
        static_cast<int>(std::lround(kCentreY - radius * std::cos(radians) - mask.height / 2.0))};
}

void PaintNumberRing(IndexedImage& image, const FontLettering& lettering) {
    for (std::size_t i = 0; i < kSectorNumbers.size(); ++i) {
        const double radians = static_cast<double>(i) * kSectorDegrees * std::numbers::pi / 180.0;
        const InkMask mask = lettering.Render(std::to_string(kSectorNumbers[i]));
        Placement placement = OnCircle(mask, kNumberRingRadius, radians);
        for (double radius = kNumberRingRadius;
             NearestInk(mask, placement.left, placement.top) < kNumberClearance; radius += 0.25) {
            const Placement further = OnCircle(mask, radius, radians);
            if (further.top + mask.height - 1 > kLastVisibleRow)
                break;
            placement = further;
        }
        Stamp(image, mask, placement.left, placement.top, Colour::kYellow);
    }
}

// Each label's ink is centred across its box, top on the box's top row; every box lies inside the
// command area that the label names.
struct CommandLabel {
    const char* text;
    int boxLeft;
    int boxRight;
    int inkTop;
};

constexpr std::array<CommandLabel, 3> kCommandLabels = {{
    {"New Leg", 11, 75, 450},
    {"Oops", 503, 541, 451},
    {"Exit", 591, 618, 453},
}};

void PaintCommandLabels(IndexedImage& image, const FontLettering& lettering) {
    for (const CommandLabel& label : kCommandLabels) {
        const InkMask mask = lettering.Render(label.text);
        const int boxWidth = label.boxRight - label.boxLeft + 1;
        Stamp(image, mask, label.boxLeft + (boxWidth - mask.width) / 2, label.inkTop,
              Colour::kYellow);
    }
}

// The marks under each side's dart rows that say "these add up to the total below": a line that
// slopes gently down to the right and ends in a plus sign. Each line begins with a short upright
// dab where the brush comes down, so its start is a full stroke high; the right one runs off the
// picture's edge.
void PaintSumMarks(IndexedImage& image) {
    const std::array<Stroke, 4> strokes = {{
        {{15.3, 280.3}, {15.3, 281.7}, {109.4, 285.5}},
        {{102.0, 271.6}, {102.0, 302.4}},
        {{549.3, 276.2}, {549.3, 278.2}, {622.6, 283.0}, {641.0, 283.0}},
        {{631.0, 271.6}, {631.0, 294.4}},
    }};
    PaintStrokes(image, strokes, 1.6, Colour::kYellow);
}

}  // namespace

IndexedImage DrawBoardPicture(const FontLettering& lettering) {
    IndexedImage image(kBoardPictureWidth, kBoardPictureHeight, Colour::kPurple);
    PaintDartboard(image);
    PaintWireEdges(image);
    PaintNumberRing(image, lettering);
    PaintCommandLabels(image, lettering);
    PaintSumMarks(image);
    return image;
}
