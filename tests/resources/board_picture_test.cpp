// The board picture: plain purple where glyphs and the pointer label go, the colours of the rings
// and sectors, the wires and their shadow edges, the number ring, the command labels and the sum
// marks, and no ink anywhere else.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "picture_probes.h"
#include "resources/ids.h"

namespace {

using namespace testsupport;

// The board's centre in picture pixels. PolarPixel works outwards from it, and the number ring and
// lettering checks measure distances back to it, so board geometry given as a radius in this file
// depends on these two values.
constexpr double kCentreX = 320, kCentreY = 257;

// GoogleTest builds a new fixture for each test, so the picture is decoded anew each time and no
// test sees state left by another. The reference Board() returns is valid as long as the running
// test.
class BoardPicture : public ::testing::Test {
  protected:
    const DecodedImage& Board() const { return board_; }

  private:
    const DecodedImage board_ = ProgramPicture(kBoardPictureId);
};

// The pixel at distance radius from the centre, in the direction degrees clockwise from up.
struct Pixel {
    int x;
    int y;
};
// Sine moves x to the right, and cosine is subtracted because rows count downwards. At 90 degrees
// and radius 128 the pixel is (320 + 128, 257 - 0) = (448, 257). Rounding to the nearest pixel can
// put the result up to half a pixel off in x and in y.
Pixel PolarPixel(double degrees, double radius) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {static_cast<int>(std::lround(kCentreX + radius * std::sin(radians))),
            static_cast<int>(std::lround(kCentreY - radius * std::cos(radians)))};
}

std::string Where(Pixel p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

TEST_F(BoardPicture, GlyphCellsTheLabelStripAndTheTopStripArePlainPurple) {
    // Box edges are inclusive: a score cell from x to x + 39 and from 5 to 64 is 40 pixels wide
    // and 60 high.
    std::vector<std::pair<std::string, Box>> plain = {{"top strip", {0, 0, 639, 35}}};
    const int bigCellX[] = {5, 50, 95, 505, 550, 595};
    for (int x : bigCellX)
        plain.push_back({"score cell", {x, 5, x + 39, 64}});
    // Rows lie 30 pixels apart, but 270 is left out: the lines of the sum marks run there, the
    // left one starting in rows 279 to 282.
    for (int row : {180, 210, 240, 300}) {
        for (int column = 0; column < 4; ++column) {
            for (int sideX : {10, 550}) {
                const int x = sideX + 20 * column;
                plain.push_back({"small cell", {x, row, x + 19, row + 29}});
            }
        }
    }
    for (const auto& [name, box] : plain) {
        // An empty result means that no pixel matched. The message may dereference it because
        // GoogleTest evaluates the streamed text only when the expectation fails, which is when a
        // box exists.
        const auto ink = BoundsWhere(Board(), box, [](Rgb c) { return c != kPurple; });
        EXPECT_FALSE(ink) << name << " " << box << " is not plain purple at " << *ink;
    }
}

// Each radius is half-way between two ring wires, as far from them as it can be: (33 + 118) / 2 =
// 75.5, (118 + 138) / 2 = 128, (138 + 187) / 2 = 162.5 and (187 + 207) / 2 = 197.
TEST_F(BoardPicture, RingsAndSectorsHaveTheirColours) {
    // Middle radii of the rings and middle angles of the sectors.
    constexpr double kInnerSingle = 75.5, kTriple = 128, kOuterSingle = 162.5, kDouble = 197;
    struct Sector {
        int number;
        double degrees;
        Rgb singles;
        Rgb scoringRings;
    };
    // The angle is 18 degrees times the sector's place clockwise from 20. Sector 8 is at place 14,
    // so 14 * 18 = 252. Even places have black singles with red scoring rings, odd places light
    // grey with dark green.
    const Sector sectors[] = {
        {20, 0, kBlack, kRed},
        {1, 18, kLightGrey, kDarkGreen},
        {6, 90, kLightGrey, kDarkGreen},
        {3, 180, kBlack, kRed},
        {19, 198, kLightGrey, kDarkGreen},
        {8, 252, kBlack, kRed},
        {11, 270, kLightGrey, kDarkGreen},
        {5, 342, kLightGrey, kDarkGreen},
        {12, 324, kBlack, kRed},
    };
    for (const Sector& sector : sectors) {
        const std::pair<double, Rgb> rings[] = {{kInnerSingle, sector.singles},
                                                {kTriple, sector.scoringRings},
                                                {kOuterSingle, sector.singles},
                                                {kDouble, sector.scoringRings}};
        for (const auto& [radius, expected] : rings) {
            const Pixel p = PolarPixel(sector.degrees, radius);
            EXPECT_EQ(Board().At(p.x, p.y), expected)
                << "sector " << sector.number << " at radius " << radius << ", pixel " << Where(p);
        }
    }
    // The inner bull ends at the wire of radius 16, so 0 and 8 are both inside it; 24.5 is
    // half-way between the wires at 16 and 33. Radius 0 gives the same centre pixel in all eight
    // directions.
    for (double degrees = 0; degrees < 360; degrees += 45) {
        for (const auto& [radius, expected] :
             {std::pair{0.0, kDarkGreen}, std::pair{8.0, kDarkGreen}, std::pair{24.5, kRed}}) {
            const Pixel p = PolarPixel(degrees, radius);
            EXPECT_EQ(Board().At(p.x, p.y), expected)
                << "bull at radius " << radius << ", " << degrees << " degrees, pixel " << Where(p);
        }
    }
}

TEST_F(BoardPicture, BlackWiresOutlineEveryRingAndSector) {
    for (int sector = 0; sector < 20; ++sector) {
        for (double radius : {16.0, 33.0, 118.0, 138.0, 187.0, 207.0}) {
            // The sector's middle angle is 9 degrees from the radial wires on both sides, so those
            // cannot stand in for a missing ring wire.
            const Pixel p = PolarPixel(18.0 * sector, radius);
            EXPECT_EQ(Board().At(p.x, p.y), kBlack)
                << "ring boundary " << radius << " at " << Where(p);
        }
        // The boundary between two sectors, across the rings outside the bull.
        for (double radius : {50.0, 100.0, 128.0, 160.0, 197.0}) {
            // Adding half a sector turns a middle angle into a side: sector 0 gives 9 degrees,
            // sector 19 gives 351, and so all twenty sides are visited once. The radii stay clear
            // of the ring wires, so the black found here does not come from one of them.
            const Pixel p = PolarPixel(18.0 * sector + 9.0, radius);
            EXPECT_EQ(Board().At(p.x, p.y), kBlack)
                << "sector boundary at " << 18.0 * sector + 9.0 << " degrees, radius " << radius
                << ", pixel " << Where(p);
        }
    }
}

// No light grey or red touches a wire directly: a shadow pixel lies between them, touching the
// wire, with its area close by (in a corner between two wires the shadow may fill a pixel or two).
TEST_F(BoardPicture, ShadowEdgesLineTheLightGreyAndRedAreasAlongTheWires) {
    // Looks through a square of 2 * reach + 1 pixels a side, the pixel itself included. Contains
    // must come before At, so that positions outside the picture are not read.
    const auto near = [&](int x, int y, int reach, Rgb colour) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (Board().Contains(x + dx, y + dy) && Board().At(x + dx, y + dy) == colour) {
                    return true;
                }
            }
        }
        return false;
    };
    struct Shadow {
        Rgb area;
        Rgb edge;
    };
    for (const Shadow& shadow : {Shadow{kLightGrey, kDarkGrey}, Shadow{kRed, kDarkRed}}) {
        // Counted because the edge checks below run only on pixels that have the edge colour. A
        // picture without shadows would otherwise pass them without a single check.
        int edges = 0;
        // The window holds the whole board: the outer wire at radius 207 spans columns 113 to 527
        // and rows 50 to 464.
        for (int y = 40; y < 470; ++y) {
            for (int x = 100; x < 540; ++x) {
                const Rgb c = Board().At(x, y);
                if (c == shadow.area) {
                    // An ASSERT ends the test at the first bad pixel, where an EXPECT could report
                    // thousands.
                    ASSERT_FALSE(near(x, y, 1, kBlack))
                        << c << " touches a wire at " << Where({x, y});
                }
                if (c == shadow.edge) {
                    ++edges;
                    ASSERT_TRUE(near(x, y, 1, kBlack))
                        << c << " away from a wire at " << Where({x, y});
                    // The reach is 3 here, not 1, because a shadow that fills a corner can be more
                    // than one pixel thick.
                    ASSERT_TRUE(near(x, y, 3, shadow.area))
                        << c << " away from " << shadow.area << " at " << Where({x, y});
                }
            }
        }
        EXPECT_GT(edges, 1000) << shadow.edge << " edge pixels along the wires";
    }
}

// Each number stands at its sector's middle angle on a circle of about 216, twelve pixels high,
// clear of the board's outer wire and inside the rows the window shows.
TEST_F(BoardPicture, TheNumberRingNamesEverySectorInYellow) {
    // Clockwise from the top, so the entry at i belongs at 18 * i degrees. The order must match
    // the board: the value sets the expected number of digits and names the sector in messages.
    const int numbers[] = {20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5};
    for (int i = 0; i < 20; ++i) {
        const Pixel expected = PolarPixel(18.0 * i, 216);
        // Neighbouring numbers stand about 68 pixels apart on this circle, so a box reaching 18
        // pixels sideways and 12 up and down meets only one of them.
        const Box search{expected.x - 18, expected.y - 12, expected.x + 18, expected.y + 12};
        const auto ink = BoundsOf(Board(), search, kYellow);
        ASSERT_TRUE(ink) << "no yellow near " << Where(expected) << " for " << numbers[i];
        // The edges are inclusive, so one is added to reach the far side of the last pixel before
        // halving: ink in columns 311 to 328 is centred on 320.
        const double dx = (ink->left + ink->right + 1) / 2.0 - kCentreX;
        const double dy = (ink->top + ink->bottom + 1) / 2.0 - kCentreY;
        // With the arguments in this order the angle runs clockwise from up, as in PolarPixel: dx
        // = 216 and dy = 0 give 90 degrees.
        const double degrees = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
        // The angle from atan2 lies between -180 and 180, while 18 * i runs up to 342. For the
        // number 5 it is about -18, and remainder turns the difference of -360 into 0.
        EXPECT_NEAR(std::remainder(degrees - 18.0 * i, 360.0), 0.0, 2.0)
            << numbers[i] << " ink at " << *ink;
        EXPECT_NEAR(std::hypot(dx, dy), 217.0, 4.0) << numbers[i] << " ink at " << *ink;
        EXPECT_EQ(ink->bottom - ink->top + 1, 12) << numbers[i] << " ink at " << *ink;
        EXPECT_LE(ink->bottom, 477) << numbers[i] << " below the rows the window shows";
        const int digits = numbers[i] >= 10 ? 2 : 1;
        // The width limits grow with the digits: 6 to 9 pixels for 5, 12 to 18 for 20.
        EXPECT_GE(ink->right - ink->left + 1, 6 * digits) << numbers[i] << " ink at " << *ink;
        EXPECT_LE(ink->right - ink->left + 1, 9 * digits) << numbers[i] << " ink at " << *ink;
        for (int y = ink->top; y <= ink->bottom; ++y) {
            for (int x = ink->left; x <= ink->right; ++x) {
                if (Board().At(x, y) != kYellow)
                    continue;
                // Tested pixel by pixel, since a corner of the ink's bounding box can be nearer
                // the centre than the ink is. The limit leaves two pixels beyond the outer wire at
                // 207.
                EXPECT_GE(std::hypot(x - kCentreX, y - kCentreY), 209.0)
                    << numbers[i] << " touches the board's outer wire at " << Where({x, y});
            }
        }
    }
}

struct Label {
    const char* text;
    Box commandArea;  // the area clicks on the label act in, to the picture's bottom
    // The expected extent of the ink, edges included. The last test also uses it, one pixel
    // larger, as a place where yellow is allowed.
    Box inkBox;
};

const Label kLabels[] = {
    {"New Leg", {4, 440, 88, 479}, {11, 450, 75, 464}},
    {"Oops", {483, 440, 556, 479}, {503, 451, 541, 465}},
    {"Exit", {580, 440, 632, 479}, {591, 453, 618, 464}},
};

TEST_F(BoardPicture, CommandLabelsStandInsideTheirAreas) {
    for (const Label& label : kLabels) {
        const auto ink = BoundsOf(Board(), label.commandArea, kYellow);
        ASSERT_TRUE(ink) << "no \"" << label.text << "\" label";
        // The face's ink may be a pixel wider than the label's nominal box.
        EXPECT_TRUE(label.inkBox.Grown(1).Contains(*ink))
            << "\"" << label.text << "\" ink at " << *ink << ", expected about " << label.inkBox;
        // The spare pixel allowed above is for the sides only; the top and bottom rows must match
        // exactly.
        EXPECT_EQ(ink->top, label.inkBox.top) << "\"" << label.text << "\" ink at " << *ink;
        EXPECT_EQ(ink->bottom, label.inkBox.bottom) << "\"" << label.text << "\" ink at " << *ink;
        const auto other = BoundsWhere(Board(), label.commandArea,
                                       [](Rgb c) { return c != kYellow && c != kPurple; });
        EXPECT_FALSE(other) << "\"" << label.text << "\" area holds other colours at " << *other;
    }
}

struct SumMark {
    const char* side;
    // Where to look for the mark. The left box ends at column 112, just short of the outer wire at
    // 113.
    Box search;
    Box ink;
    Box start;  // the line's first column
    Box upright;
};

const SumMark kSumMarks[] = {
    {"left", {0, 266, 112, 310}, {14, 270, 110, 303}, {14, 279, 14, 282}, {100, 270, 103, 303}},
    {"right",
     {540, 266, 639, 300},
     {548, 270, 639, 295},
     {548, 275, 548, 279},
     {629, 270, 632, 295}},
};

TEST_F(BoardPicture, SumMarksEndInAPlusBetweenTheDartRowsAndTheTotal) {
    for (const SumMark& mark : kSumMarks) {
        const auto ink = BoundsOf(Board(), mark.search, kYellow);
        ASSERT_TRUE(ink) << "no " << mark.side << " sum mark";
        // Containment both ways, each with one pixel to spare, holds every edge to within a pixel:
        // the left mark may begin at column 13, 14 or 15 but cannot be much shorter than expected.
        EXPECT_TRUE(mark.ink.Grown(1).Contains(*ink) && ink->Grown(1).Contains(mark.ink))
            << mark.side << " sum mark at " << *ink << ", expected about " << mark.ink;
        // The search is a single column wide, so the box it returns gives the height of the line
        // at its very beginning.
        const auto start =
            BoundsOf(Board(), {mark.start.left, 266, mark.start.right, 310}, kYellow);
        EXPECT_EQ(start, mark.start) << mark.side << " sum mark's first column";
        // The plus's upright is solid from top to bottom.
        for (int y = mark.upright.top; y <= mark.upright.bottom; ++y) {
            // The outermost columns are not checked: for the left mark only 101 and 102 of 100 to
            // 103 must be solid.
            for (int x = mark.upright.left + 1; x < mark.upright.right; ++x) {
                ASSERT_EQ(Board().At(x, y), kYellow)
                    << mark.side << " plus upright at " << Where({x, y});
            }
        }
    }
}

// Yellow stands only in the number ring, the labels and the sum marks; every other pixel away
// from the board is purple.
TEST_F(BoardPicture, NoInkOffTheBoardBesidesTheLettering) {
    const auto lettering = [](int x, int y) {
        const double distance = std::hypot(x - kCentreX, y - kCentreY);
        // The band of the number ring. Ink 12 high and up to 18 wide reaches about 11 pixels from
        // its middle, so a number centred at 217 stays within 230.
        if (distance >= 207 && distance <= 230)
            return true;
        for (const Label& label : kLabels) {
            // Contains takes a box, so the pixel is passed as a box of one pixel.
            if (label.inkBox.Grown(1).Contains({x, y, x, y}))
                return true;
        }
        for (const SumMark& mark : kSumMarks) {
            if (mark.ink.Grown(1).Contains({x, y, x, y}))
                return true;
        }
        return false;
    };
    for (int y = 0; y < Board().height; ++y) {
        for (int x = 0; x < Board().width; ++x) {
            // Skips the board with its outer wire at 207 and two pixels more; the other tests look
            // inside.
            if (std::hypot(x - kCentreX, y - kCentreY) < 209)
                continue;
            const Rgb c = Board().At(x, y);
            if (c == kPurple || (c == kYellow && lettering(x, y)))
                continue;
            ADD_FAILURE() << c << " off the board at " << Where({x, y});
            // One stray pixel is enough to fail, and going on could report each pixel of a whole
            // misplaced shape.
            return;
        }
    }
}

}  // namespace
