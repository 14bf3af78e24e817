// Decoding of .CUR and .ICO files: pixels, transparency, hot spot and image choice of well-formed
// files; refusal of malformed ones and of bit depths other than 1 and 4; and seeded random damage
// that must never read out of bounds.
#include <gtest/gtest.h>

#include <random>

#include "platform/dc.h"
#include "platform/sdl/icon_file.h"
#include "tests/platform/file_builders.h"
#include "tests/platform/platform_fixture.h"
#include "tests/platform/test_resources.h"

namespace platform_test {
namespace {

using tolvane::platform::DecodeIconFile;
using tolvane::platform::IconFile;
using tolvane::platform::PickIconImage;

// Feeds the icon decoder files made by MakeIconFile and checks what comes back. Cursor and Icon
// supply the well-formed inputs, whose pixels come from the two dart functions; the refusal and
// random-damage tests change bytes in copies of those same files, so their offsets depend on the
// exact layout the builders produce. The last test registers both files as resources and follows
// them through loading, class registration and a window that receives pointer moves. Expected
// pixels are written as ARGB, with transparent ones being zero throughout.
constexpr std::uint32_t kTransparent = 0x00000000, kOpaqueBlack = 0xFF000000,
                        kOpaqueWhite = 0xFFFFFFFF, kOpaqueGrey = 0xFF808080;

// A small dart: a black point at the corner, a white diagonal, transparent elsewhere.
int DartPixel(int x, int y) {
    // Must come before the diagonal test, which the corner also meets and which would make it
    // white.
    if (x == 0 && y == 0)
        return kBlack;
    if (x == y)
        return kWhite;
    return -1;
}

// The same in 4 bits, with a grey barrel one pixel off the diagonal.
int SmallDartPixel(int x, int y) {
    // Runs from (1, 0) to (15, 14) in the 16-pixel picture. DartPixel is transparent there, so
    // grey appears in this picture alone.
    if (x == y + 1)
        return kDarkGrey;
    return DartPixel(x, y);
}

// One 32-pixel image of 1 bit: 22 bytes of directory, then 40 of header, 8 of palette and 256 of
// rows, 326 in all. The damage tests below index into this layout, so a second picture or another
// depth would shift their offsets.
Bytes Cursor() {
    return MakeIconFile(true, {{32, 1, DartPixel}}, 5, 7);
}

// The two sizes let the tests check the choice of image, and their different pixels show which one
// was decoded.
Bytes Icon() {
    return MakeIconFile(false, {{32, 4, DartPixel}, {16, 4, SmallDartPixel}});
}

TEST(IconFileDecoding, CursorPixelsMaskAndHotSpot) {
    std::string error;
    const auto file = DecodeIconFile(Cursor(), &error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(file->isCursor);
    ASSERT_EQ(file->images.size(), 1u);
    const auto& image = file->images[0];
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(image.hotX, 5);
    EXPECT_EQ(image.hotY, 7);
    struct PixelCase {
        int x, y;
        std::uint32_t argb;
    };
    // The points tell a flipped or shifted picture from a right one: with the rows upside down,
    // (0, 0) would show the transparent pixel of (0, 31), and (1, 0) and (30, 31) lie right beside
    // the opaque diagonal.
    for (const PixelCase& c : {PixelCase{0, 0, kOpaqueBlack}, PixelCase{1, 1, kOpaqueWhite},
                               PixelCase{31, 31, kOpaqueWhite}, PixelCase{1, 0, kTransparent},
                               PixelCase{0, 31, kTransparent}, PixelCase{30, 31, kTransparent}}) {
        EXPECT_EQ(image.Pixel(c.x, c.y), c.argb) << "pixel (" << c.x << ", " << c.y << ")";
    }
}

TEST(IconFileDecoding, IconImagesAndTheChoiceBySize) {
    std::string error;
    const auto file = DecodeIconFile(Icon(), &error);
    ASSERT_TRUE(file) << error;
    EXPECT_FALSE(file->isCursor);
    ASSERT_EQ(file->images.size(), 2u);
    // Compares addresses, so the result must point into the file's own images and not at a copy.
    EXPECT_EQ(PickIconImage(*file, 32), &file->images[0]);
    EXPECT_EQ(PickIconImage(*file, 16), &file->images[1]);
    EXPECT_EQ(PickIconImage(*file, 64), &file->images[0]) << "the closest size";
    const auto& small = file->images[1];
    EXPECT_EQ(small.width, 16);
    // Grey exists only in the second picture, so this pixel shows that the second entry's offset
    // was followed.
    EXPECT_EQ(small.Pixel(1, 0), kOpaqueGrey);
    EXPECT_EQ(small.Pixel(15, 15), kOpaqueWhite);
    EXPECT_EQ(small.Pixel(0, 15), kTransparent);
    EXPECT_EQ(file->images[0].Pixel(0, 0), kOpaqueBlack);
}

TEST(IconFileDecoding, MalformedFilesAreRefused) {
    const Bytes good = Cursor();
    // Offsets in the file: directory 0-5, entry 6-21 (its size at 14, its offset at 18), then
    // the image's header at 22 (width 26, height 30, bits 36, compression 38, colours used 54).
    const auto with = [&good](std::size_t at, std::uint8_t value) {
        // Works on a fresh copy, so each case differs from the good file in just the one byte.
        Bytes damaged = good;
        damaged[at] = value;
        return damaged;
    };
    struct BadCase {
        const char* name;
        Bytes bytes;
    };
    // The fields are little-endian, so changing a high byte makes a large value: byte 5 turns the
    // count 1 into 257 entries, byte 19 the offset 22 into 32534, and byte 15 the size 304 into
    // 32560, all far beyond the 326 bytes present.
    const BadCase cases[] = {
        {"empty", {}},
        {"shorter than the directory", Bytes(good.begin(), good.begin() + 5)},
        {"cut inside the image", Bytes(good.begin(), good.end() - 1)},
        {"not icon or cursor", with(2, 3)},
        {"no images", with(4, 0)},
        {"entry beyond the file", with(5, 1)},
        {"image offset beyond the file", with(19, 0x7F)},
        {"image size beyond the file", with(15, 0x7F)},
        {"PNG image",
         [&] {
             Bytes png = good;
             // Overwrites the start of the image, where the info header's size stood, with the
             // first four bytes of the PNG signature.
             for (std::size_t i = 0; i < 4; ++i)
                 png[22 + i] = "\x89PNG"[i];
             return png;
         }()},
        {"zero width", with(26, 0)},
        {"odd doubled height", with(30, 63)},
        {"3 bits per pixel", with(36, 3)},
        {"compressed", with(38, 1)},
        {"3 palette entries for 1 bit", with(54, 3)},
    };
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeIconFile(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(IconFileDecoding, OnlyTheBitDepthsOfTheProgramsFilesAreRead) {
    // The program's cursor is 1-bit and its icon 4-bit; deeper images are refused by name. The
    // bit count is at offset 36 of the cursor file (see above).
    for (const std::uint8_t bits : {8, 24, 32}) {
        Bytes deeper = Cursor();
        // Only the depth changes and the pixel data stays as short as for 1 bit, so the decoder
        // has to report the depth rather than the missing data.
        deeper[36] = bits;
        std::string error;
        EXPECT_FALSE(DecodeIconFile(deeper, &error)) << int{bits} << " bits";
        EXPECT_NE(error.find(std::to_string(bits) + " bits per pixel"), std::string::npos)
            << int{bits} << " bits: the reason names the depth, got \"" << error << "\"";
    }
}

TEST(IconFileDecoding, RandomDamageNeverBreaksTheDecoder) {
    const Bytes good = Icon();
    // The fixed seed, with plain remainders instead of library distributions, repeats the same
    // damage on every run and platform.
    std::mt19937 random(20261218);
    for (int round = 0; round < 3000; ++round) {
        Bytes damaged = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        std::string what;
        for (int i = 0; i < changes; ++i) {
            // The first 80 bytes hold the directory (0-37), the first image's header (38-77) and
            // the start of its palette, so the damage hits the fields that steer the decoder
            // rather than mere pixels.
            const std::size_t at = random() % std::min<std::size_t>(damaged.size(), 80);
            const auto value = static_cast<std::uint8_t>(random());
            damaged[at] = value;
            what += " [" + std::to_string(at) + "]=" + std::to_string(value);
        }
        if (random() % 4 == 0) {
            // About one round in four is also cut, to any length from 0 to one byte less than the
            // whole.
            damaged.resize(random() % damaged.size());
            what += " cut to " + std::to_string(damaged.size());
        }
        // Passing no error string also covers refusals where the caller wants no reason.
        const auto file = DecodeIconFile(damaged, nullptr);
        // A refusal is a valid outcome; only files that are still accepted have to meet the limits
        // below.
        if (!file)
            continue;
        for (const auto& image : file->images) {
            ASSERT_GE(image.width, 1) << "round " << round << ":" << what;
            ASSERT_LE(image.width, 256) << "round " << round << ":" << what;
            ASSERT_GE(image.height, 1) << "round " << round << ":" << what;
            ASSERT_EQ(image.argb.size(), static_cast<std::size_t>(image.width * image.height))
                << "round " << round << ":" << what;
        }
    }
}

class CursorAndIconTest : public PlatformTest {
  protected:
    // The resources are in place before the base fixture starts and are cleared only after it has
    // ended, so they last through everything it does.
    void SetUp() override {
        SetTestResource("CURSOR", 130, Cursor());
        SetTestResource("ICON", 128, Icon());
        PlatformTest::SetUp();
    }
    void TearDown() override {
        PlatformTest::TearDown();
        ClearTestResources();
    }
};

TEST_F(CursorAndIconTest, ClassesTakeTheirCursorAndIconEvenWhereSdlHasNoCursors) {
    const HCURSOR cursor = LoadCursor(130);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursor(130), cursor) << "one shared object per id";
    EXPECT_EQ(LoadCursor(131), nullptr) << "missing";
    const HICON icon = LoadIcon(128);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(129), nullptr);
    const char* withBoth = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, cursor, nullptr, icon);
    // The cursor and icon must give a class name other than the fixture's own.
    EXPECT_STRNE(withBoth, windowClass);

    RecordingWnd dart("dart", log, RGB(255, 0, 0));
    ASSERT_TRUE(
        dart.Create(withBoth, "", WS_CHILD | WS_VISIBLE, {500, 300, 600, 400}, mainWnd.get(), 4));
    AfxPushMouseMove(550, 350);  // shows the class cursor; the dummy driver has none
    // Leaves the child window again, since (10, 10) lies outside its rectangle.
    AfxPushMouseMove(10, 10);
    Pump();
    const MessageLog entries = TakeLog();
    // The position is relative to the child: (550, 350) less its corner (500, 300).
    EXPECT_TRUE(Logged(entries, "dart WM_MOUSEMOVE (50,50)")) << Joined(entries);
    EXPECT_EQ(Pixel(550, 350), RGB(255, 0, 0));
}

}  // namespace
}  // namespace platform_test
