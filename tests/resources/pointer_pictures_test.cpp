// The dart cursor and the program icon: their file directories, their colours and the dart's
// parts where the pointer's users see them.
#include <gtest/gtest.h>

#include <string>

#include "resources/ids.h"
#include "resources/resource_table.h"
#include "tests/support/bitmap_files.h"

namespace {

using namespace testsupport;

IconFile Decode(std::string_view type, std::int32_t id) {
    return DecodeIconFile(FindProgramResource(type, id));
}

// '.' transparent, 'B' black, 'W' white, 'G' dark grey, '?' anything else (such as inverted).
char Symbol(const DecodedImage& image, int x, int y) {
    const Rgb c = image.At(x, y);
    // The mask is tested before the colour because it changes what the colour means: under a set
    // mask bit black leaves the screen as it is, while another colour would alter the screen
    // pixels, so that counts as '?'.
    if (image.Transparent(x, y))
        return c == kBlack ? '.' : '?';
    if (c == kBlack)
        return 'B';
    if (c == kWhite)
        return 'W';
    if (c == kDarkGrey)
        return 'G';
    return '?';
}

// One character per pixel and a newline per row, so a 32 by 32 image gives 1056 characters. The
// tests search and compare this text and also print it when they fail.
std::string Picture(const DecodedImage& image) {
    std::string text;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            text += Symbol(image, x, y);
        text += '\n';
    }
    return text;
}

// Starts inside out: 99 lies above the coordinates of the 16 and 32 pixel images here and -1 below
// them, so the first pixel found sets all four edges. If none is found, the 99s and -1s remain and
// fail the comparisons.
struct Extent {
    int left = 99, top = 99, right = -1, bottom = -1;
};

// The extent of the opaque pixels at or beyond the given diagonal (x + y >= from).
Extent OpaqueExtentBeyond(const DecodedImage& image, int from) {
    Extent extent;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The limit cuts off the lower right corner along a line running from lower left to
            // upper right. With from = 34 an opaque pixel at (14, 20) counts, and one at (14, 19)
            // does not.
            if (x + y < from || image.Transparent(x, y))
                continue;
            extent = {std::min(extent.left, x), std::min(extent.top, y), std::max(extent.right, x),
                      std::max(extent.bottom, y)};
        }
    }
    return extent;
}

TEST(DartCursor, IsA32By32MonochromeCursorWithItsHotSpotAtThePoint) {
    const IconFile cursor = Decode(kCursorResourceType, kDartCursorId);
    // Type 2 marks a CUR file, in which the two shared directory fields hold the hot spot; in an
    // ICO file they hold planes and bit count.
    EXPECT_EQ(cursor.type, 2);
    // Fatal on a mismatch, because the next line indexes the first image unchecked.
    ASSERT_EQ(cursor.images.size(), 1u);
    const IconDirectoryImage& entry = cursor.images[0];
    EXPECT_EQ(entry.width, 32);
    EXPECT_EQ(entry.height, 32);
    EXPECT_EQ(entry.planesOrHotSpotX, 0) << "hot spot x";
    EXPECT_EQ(entry.bitCountOrHotSpotY, 0) << "hot spot y";
    EXPECT_EQ(entry.image.width, 32);
    EXPECT_EQ(entry.image.height, 32);
    // Either storage depth will do; the next test checks that only black, white and transparent
    // pixels appear.
    EXPECT_TRUE(entry.image.bitsPerPixel == 1 || entry.image.bitsPerPixel == 4)
        << entry.image.bitsPerPixel << " bits per pixel";
}

TEST(DartCursor, ShowsTheDartInBlackAndWhitePointingAtTheHotSpot) {
    // The image is copied out, since the decoded file is a temporary that ends with this
    // statement.
    const DecodedImage dart = Decode(kCursorResourceType, kDartCursorId).images.at(0).image;
    const std::string picture = Picture(dart);
    SCOPED_TRACE("cursor:\n" + picture);
    EXPECT_EQ(picture.find_first_of("G?"), std::string::npos)
        << "only black, white and transparent";
    EXPECT_NE(Symbol(dart, 0, 0), '.') << "the point starts at the hot spot";
    // Point, barrel and shaft run unbroken along the diagonal into and across the flight.
    for (int i = 0; i <= 27; ++i)
        EXPECT_NE(Symbol(dart, i, i), '.') << "gap at (" << i << ", " << i << ")";
    // The barrel alternates black and white pixels across its width.
    for (int y = 6; y <= 11; ++y) {
        // Comparing three pixels with their right neighbours covers four pixels a row: x 5 to 8 in
        // row 6. The test asks only that neighbours differ, so '.' beside a colour passes too.
        for (int x = y - 1; x <= y + 1; ++x) {
            EXPECT_NE(Symbol(dart, x, y), Symbol(dart, x + 1, y))
                << "barrel at (" << x << ", " << y << ")";
        }
    }
    // Nothing strays from the dart: the point and barrel hug the diagonal.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The sum keeps the flight out of this check. (10, 6) has sum 16 and lies 4 off the
            // diagonal, so it must be transparent; (20, 12) has sum 32 and is left to the flight
            // checks.
            if (x + y < 28 && std::abs(x - y) > 3) {
                EXPECT_EQ(Symbol(dart, x, y), '.') << "(" << x << ", " << y << ")";
            }
        }
    }
    const Extent flight = OpaqueExtentBeyond(dart, 34);
    EXPECT_EQ(flight.left, 14);
    EXPECT_EQ(flight.right, 31);
    EXPECT_EQ(flight.top, 13);
    EXPECT_EQ(flight.bottom, 31);
    // The flight is checkered, with a black band three pixels wide along the diagonal.
    int white = 0, black = 0;
    for (int y = 18; y <= 28; ++y) {
        for (int x = 18; x <= 28; ++x) {
            // Three pixels in a row satisfy this away from the square's edges: x 19, 20 and 21 in
            // row 20.
            if (std::abs(x - y) <= 1) {
                EXPECT_EQ(Symbol(dart, x, y), 'B') << "band at (" << x << ", " << y << ")";
            } else if (std::abs(x - y) <= 6) {
                // Of the 121 pixels in the square, 70 reach this branch. The counts are needed
                // because differing neighbours alone would also allow a checker of one colour and
                // transparent pixels. At x = y - 2 the right neighbour is the black band, so that
                // pixel must not be black.
                white += Symbol(dart, x, y) == 'W';
                black += Symbol(dart, x, y) == 'B';
                EXPECT_NE(Symbol(dart, x, y), Symbol(dart, x + 1, y))
                    << "checker at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
}

TEST(ProgramIcon, HoldsTheCursorsDartAndASmallDartIn16Colours) {
    const IconFile icon = Decode(kIconResourceType, kProgramIconId);
    EXPECT_EQ(icon.type, 1);
    ASSERT_EQ(icon.images.size(), 2u);
    // The order matters: the tests take image 0 as the large dart and image 1 as the small one.
    const int sizes[] = {32, 16};
    for (std::size_t i = 0; i < 2; ++i) {
        const IconDirectoryImage& entry = icon.images[i];
        SCOPED_TRACE("icon image " + std::to_string(i));
        EXPECT_EQ(entry.width, sizes[i]);
        EXPECT_EQ(entry.height, sizes[i]);
        EXPECT_EQ(entry.colourCount, 16);
        EXPECT_EQ(entry.planesOrHotSpotX, 1) << "planes";
        EXPECT_EQ(entry.bitCountOrHotSpotY, 4) << "bits per pixel";
        EXPECT_EQ(entry.image.width, sizes[i]);
        EXPECT_EQ(entry.image.height, sizes[i]);
        EXPECT_EQ(entry.image.bitsPerPixel, 4);
        EXPECT_EQ(entry.image.palette, kStandardPalette);
    }
    const DecodedImage cursor = Decode(kCursorResourceType, kDartCursorId).images.at(0).image;
    // Compares symbols, not palette indices, so the cursor may be stored at another depth than the
    // icon and still match.
    EXPECT_EQ(Picture(icon.images[0].image), Picture(cursor))
        << "the large icon is the cursor's dart";
}

TEST(ProgramIcon, SmallDartHasNeedleGreyBarrelAndCrossedWhiteFlight) {
    const DecodedImage dart = Decode(kIconResourceType, kProgramIconId).images.at(1).image;
    const std::string picture = Picture(dart);
    SCOPED_TRACE("small icon:\n" + picture);
    EXPECT_EQ(picture.find('?'), std::string::npos)
        << "only black, dark grey, white and transparent";
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(Symbol(dart, i, i), 'B') << "needle at " << i;
    EXPECT_EQ(Symbol(dart, 1, 0), '.') << "the needle is one pixel wide";
    EXPECT_EQ(Symbol(dart, 0, 1), '.') << "the needle is one pixel wide";
    EXPECT_EQ(Symbol(dart, 3, 4), 'G') << "barrel start";
    EXPECT_EQ(Symbol(dart, 8, 8), 'G') << "barrel end";
    for (int y = 5; y <= 7; ++y) {
        // Counts across the whole row, so a stray grey pixel far from the barrel fails as well.
        int grey = 0;
        for (int x = 0; x < 16; ++x)
            grey += Symbol(dart, x, y) == 'G';
        EXPECT_EQ(grey, 3) << "barrel width in row " << y;
    }
    for (int i = 10; i <= 14; ++i)
        EXPECT_EQ(Symbol(dart, i, i), 'B') << "flight's cross line at " << i;
    EXPECT_EQ(Symbol(dart, 12, 11), 'W') << "the flight is white";
    EXPECT_EQ(Symbol(dart, 11, 12), 'W') << "the flight is white";
    // From 18 on, (8, 10) is counted but (8, 9) is not, which leaves the needle and most of the
    // barrel out of the flight's extent.
    const Extent flight = OpaqueExtentBeyond(dart, 18);
    EXPECT_EQ(flight.left, 8);
    EXPECT_EQ(flight.right, 15);
    EXPECT_EQ(flight.top, 8);
    EXPECT_EQ(flight.bottom, 15);
    // These two corners have the sum 15, below the limit above, so the flight's extent would not
    // show a stray pixel there.
    EXPECT_EQ(Symbol(dart, 15, 0), '.');
    EXPECT_EQ(Symbol(dart, 0, 15), '.');
}

}  // namespace
