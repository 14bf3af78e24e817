// Drawing read back from the window surface: fills, blits of bitmaps loaded from BMP files in
// memory, text in the default font, each clipped to the client area; and empty bitmaps.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/dc.h"
#include "platform/sdl/rect_math.h"
#include "tests/platform/file_builders.h"
#include "tests/platform/platform_fixture.h"
#include "tests/platform/test_resources.h"

namespace platform_test {
namespace {

using tolvane::platform::Offset;

// The child's client area starts at (101, 51) on the screen and is 298 × 198 pixels.
constexpr int kClientX = 101, kClientY = 51, kClientW = 298, kClientH = 198;
// Only kMissingBitmap is never given a resource in SetUp, so loading it fails for want of data
// rather than for bad data.
constexpr int kPatternBitmap = 500, kMissingBitmap = 501, kBrokenBitmap = 502, kDeepBitmap = 503;

// Gives a palette index from 0 to 15. A step right changes it by 1 and a step down by 3, modulo
// 16, so a copy that is off by one pixel in either direction shows wrong colours. Pattern(3, 4) is
// 15 and Pattern(7, 9) is 34 % 16 = 2.
int Pattern(int x, int y) {
    return (x + 3 * y) % 16;
}

// A well-formed 24-bit BMP as SDL writes it; the layer reads only 4-bit ones.
Bytes SdlWrittenBmp24() {
    // The 4 x 3 picture needs 36 bytes of pixels besides the headers, so 256 bytes leave ample
    // room.
    std::array<std::uint8_t, 256> buffer{};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 24, SDL_PIXELFORMAT_BGR24);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const bool saved = surface && out && SDL_SaveBMP_RW(surface, out, 0) == 0;
    // The save is told not to close the stream, so its position still gives the length of the
    // file. It has to be read before the close below.
    const Sint64 size = out ? SDL_RWtell(out) : 0;
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    EXPECT_TRUE(saved) << SDL_GetError();
    return saved ? Bytes(buffer.begin(), buffer.begin() + size) : Bytes{};
}

// Holds a context of the child for the whole test. The tests draw through it and then read the
// result from the screen with At or Pixel.
class DrawingTest : public PlatformTest {
  protected:
    void SetUp() override {
        SetTestResource("BITMAP", kPatternBitmap, MakeBmp4(20, 30, Pattern));
        SetTestResource("BITMAP", kBrokenBitmap, {'B', 'M', 1, 2, 3});
        SetTestResource("BITMAP", kDeepBitmap, SdlWrittenBmp24());
        PlatformTest::SetUp();
        dc = child->GetDC();
        ASSERT_NE(dc, nullptr);
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed to get the context, and a test that releases the
        // context itself sets dc to null so that it isn't released twice.
        if (dc) {
            EXPECT_EQ(child->ReleaseDC(dc), 1);
        }
        PlatformTest::TearDown();
        ClearTestResources();
    }
    // Client pixel of the child.
    COLORREF At(int x, int y) const { return Pixel(kClientX + x, kClientY + y); }

    // Copies from the bitmap, selected into a memory context, into the child.
    BOOL Blit(CBitmap& bitmap, int x, int y, int w, int h, int sx, int sy) {
        CDC memory;
        EXPECT_TRUE(memory.CreateCompatibleDC(dc));
        CGdiObject* previous = memory.SelectObject(&bitmap);
        EXPECT_NE(previous, nullptr) << "a memory context always holds an object";
        const BOOL result = dc->BitBlt(x, y, w, h, &memory, sx, sy, SRCCOPY);
        // Puts the earlier object back while the context still exists, so the caller can delete or
        // reuse the bitmap afterwards. The bitmap must come back as the selected object even when
        // it is empty and the copy failed.
        EXPECT_EQ(memory.SelectGdiObject(previous), &bitmap);
        return result;
    }

    CDC* dc = nullptr;
};

TEST_F(DrawingTest, FillIsClippedToTheClientArea) {
    dc->FillSolidRect(-10, -10, 1000, 1000, RGB(255, 0, 0));
    struct PixelCase {
        const char* where;
        int x, y;
        COLORREF expected;
    };
    // With its one-pixel border the child covers x 100 to 399 and y 50 to 249. The fill reaches
    // past all four sides, so the border and the parent's pixels show whether it was clipped.
    const PixelCase cases[] = {
        {"client top-left", kClientX, kClientY, RGB(255, 0, 0)},
        {"client bottom-right", kClientX + kClientW - 1, kClientY + kClientH - 1, RGB(255, 0, 0)},
        {"border top-left", 100, 50, RGB(0, 0, 0)},
        {"border bottom-right", 399, 249, RGB(0, 0, 0)},
        {"outside, right", 401, 150, kMainColor},
        {"outside, below", 200, 251, kMainColor},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(Pixel(c.x, c.y), c.expected) << c.where << " at (" << c.x << ", " << c.y << ")";
    }
    dc->FillSolidRect(5, 6, 0, 10, RGB(0, 0, 255));
    dc->FillSolidRect(5, 6, -3, 10, RGB(0, 0, 255));
    EXPECT_EQ(At(5, 6), RGB(255, 0, 0)) << "empty and negative sizes draw nothing";
}

TEST_F(DrawingTest, BlitCopiesTheBitmapPixelForPixel) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(kPatternBitmap));
    ASSERT_TRUE(Blit(bitmap, 5, 7, 20, 30, 0, 0));
    // Every wrong pixel is counted but only the first three are reported, which keeps a shifted
    // picture from flooding the log.
    int mismatches = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 20; ++x) {
            const COLORREF expected = StandardColor(Pattern(x, y));
            if (At(5 + x, 7 + y) != expected && ++mismatches <= 3) {
                ADD_FAILURE() << "bitmap pixel (" << x << ", " << y << "): expected 0x" << std::hex
                              << expected << ", screen 0x" << At(5 + x, 7 + y);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(At(4, 7), kChildColor) << "left of the copy";
    EXPECT_EQ(At(25, 7), kChildColor) << "right of the copy";

    // Takes 5 x 6 pixels from (3, 4), so the last one copied is source (7, 9) at client (104,
    // 105), and column 105 is the first left alone.
    ASSERT_TRUE(Blit(bitmap, 100, 100, 5, 6, 3, 4));
    EXPECT_EQ(At(100, 100), StandardColor(Pattern(3, 4))) << "source offset";
    EXPECT_EQ(At(104, 105), StandardColor(Pattern(7, 9)));
    EXPECT_EQ(At(105, 105), kChildColor) << "width of the copy";
}

TEST_F(DrawingTest, BlitBeyondTheBitmapOrTheClientDrawsOnlyWhatExists) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(kPatternBitmap));
    ASSERT_TRUE(Blit(bitmap, 0, 0, 40, 60, 0, 0));
    EXPECT_EQ(At(19, 29), StandardColor(Pattern(19, 29)));
    EXPECT_EQ(At(20, 0), kChildColor) << "beyond the bitmap's width nothing is drawn";
    EXPECT_EQ(At(0, 30), kChildColor) << "beyond its height nothing is drawn";

    // The copy starts at client (290, 189), where only 8 columns and 9 rows remain, so the last
    // client pixel shows source (7, 8).
    ASSERT_TRUE(Blit(bitmap, kClientW - 8, kClientH - 9, 20, 30, 0, 0));
    EXPECT_EQ(At(kClientW - 1, kClientH - 1), StandardColor(Pattern(7, 8)));
    EXPECT_EQ(Pixel(399, 249), RGB(0, 0, 0)) << "the border is not drawn over";
    EXPECT_EQ(Pixel(400, 250), kMainColor) << "nor the parent";

    // Clipping at the left and top must advance the source by the same amount: client (0, 0) shows
    // source (5, 6), not (0, 0).
    ASSERT_TRUE(Blit(bitmap, -5, -6, 20, 30, 0, 0));
    EXPECT_EQ(At(0, 0), StandardColor(Pattern(5, 6))) << "a copy starting left and above";
    EXPECT_EQ(Pixel(100, 50), RGB(0, 0, 0));
}

TEST_F(DrawingTest, AnEmptyBitmapDrawsNothing) {
    struct EmptyCase {
        const char* name;
        int id;
    };
    for (const EmptyCase& c :
         {EmptyCase{"missing resource", kMissingBitmap}, EmptyCase{"not a BMP file", kBrokenBitmap},
          EmptyCase{"a 24-bit BMP", kDeepBitmap}}) {
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadBitmap(static_cast<UINT>(c.id))) << c.name;
        EXPECT_EQ(bitmap.GetSafeHandle(), nullptr) << c.name;
        EXPECT_FALSE(Blit(bitmap, 0, 0, 40, 60, 0, 0)) << c.name;
        EXPECT_EQ(At(0, 0), kChildColor) << c.name;
        EXPECT_FALSE(bitmap.DeleteObject()) << c.name << ": nothing to delete";
    }
    CBitmap loaded;
    ASSERT_TRUE(loaded.LoadBitmap(kPatternBitmap));
    // The second load must fail and leave the first picture in place, which the successful delete
    // then confirms.
    EXPECT_FALSE(loaded.LoadBitmap(kPatternBitmap)) << "a bitmap holds one picture";
    EXPECT_TRUE(loaded.DeleteObject());
    EXPECT_FALSE(Blit(loaded, 0, 0, 20, 30, 0, 0)) << "deleted";
    EXPECT_EQ(At(0, 0), kChildColor);

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(dc));
    EXPECT_FALSE(dc->BitBlt(0, 0, 20, 30, &memory, 0, 0, SRCCOPY)) << "only the stock bitmap";
    EXPECT_FALSE(dc->BitBlt(0, 0, 20, 30, nullptr, 0, 0, SRCCOPY));
}

// The extent of everything drawn over the child's own colour, and how much of it is ink.
struct Drawn {
    // Right and bottom are one past the last drawn pixel, so Width and Height are pixel counts.
    CRect box;
    int inkPixels = 0;
};

TEST_F(DrawingTest, TextIsOpaqueInTheLabelFontAnchoredByItsAlignment) {
    constexpr COLORREF kInk = RGB(255, 255, 0), kBack = RGB(128, 0, 128);
    // Clears the client area, draws the text and scans for what changed. The colours are those set
    // on the context beforehand, so the clearing fill must not alter the text background colour.
    const auto drawnText = [this](CPoint anchor, UINT align) {
        dc->FillSolidRect(0, 0, kClientW, kClientH, kChildColor);
        dc->SetTextAlign(align);
        const char text[] = "double 20";
        EXPECT_TRUE(dc->TextOut(anchor.x, anchor.y, text, static_cast<int>(sizeof text - 1)));
        // The box starts inside out, so the first drawn pixel sets all four sides. If nothing is
        // drawn its width stays negative and the width check fails.
        Drawn drawn{{kClientW, kClientH, 0, 0}};
        for (int y = 0; y < kClientH; ++y) {
            for (int x = 0; x < kClientW; ++x) {
                const COLORREF c = At(x, y);
                if (c == kChildColor)
                    continue;
                drawn.box = {std::min(drawn.box.left, x), std::min(drawn.box.top, y),
                             std::max(drawn.box.right, x + 1), std::max(drawn.box.bottom, y + 1)};
                // Background pixels widen the box too, but only pixels of exactly the ink colour
                // are counted.
                drawn.inkPixels += c == kInk;
            }
        }
        return drawn;
    };
    // Each setter returns the previous value, so the defaults can be read only here, before
    // anything else changes them.
    EXPECT_EQ(dc->SetTextColor(kInk), RGB(0, 0, 0)) << "default text colour";
    EXPECT_EQ(dc->SetBkColor(kBack), RGB(255, 255, 255)) << "default background";
    EXPECT_EQ(dc->SetTextAlign(TA_CENTER | TA_TOP), TA_LEFT | TA_TOP) << "default alignment";

    const Drawn label = drawnText({149, 20}, TA_CENTER | TA_TOP);
    EXPECT_EQ(label.box.top, 20) << "TA_TOP: the box starts at y";
    // 149 is the middle of the 298-pixel client width. The tolerance of 1 allows for a text of odd
    // width and the integer division.
    EXPECT_LE(std::abs((label.box.left + label.box.right) / 2 - 149), 1) << "TA_CENTER";
    EXPECT_GE(label.box.Height(), 14) << "a line of about 16 pixels";
    EXPECT_LE(label.box.Height(), 18) << "a line of about 16 pixels";
    EXPECT_GT(label.box.Width(), 40);
    EXPECT_GT(label.inkPixels, 40) << "yellow letters";
    EXPECT_EQ(At(label.box.left + 1, label.box.top), kBack) << "opaque background";

    const Drawn leftTop = drawnText({50, 100}, TA_LEFT | TA_TOP);
    // The same text must give a box of the same size, moved so that its corner lies exactly on the
    // anchor.
    EXPECT_EQ(leftTop.box, Offset(label.box, 50 - label.box.left, 100 - label.box.top));

    dc->FillSolidRect(0, 0, kClientW, kClientH, kChildColor);
    dc->SetTextAlign(TA_CENTER | TA_TOP);
    // Starting 8 pixels above the client area, a line of about 16 pixels is cut roughly in half.
    // Screen (250, 50) is the border pixel directly above the anchor.
    ASSERT_TRUE(dc->TextOut(149, -8, "double", 6));
    EXPECT_EQ(Pixel(250, 50), RGB(0, 0, 0)) << "text above the client area leaves the border";
    EXPECT_TRUE(dc->TextOut(10, 10, "", 0)) << "an empty text draws nothing";
    EXPECT_EQ(At(10, 10), kChildColor);
    EXPECT_FALSE(dc->TextOut(10, 10, nullptr, 3));
}

TEST_F(DrawingTest, AContextOfADestroyedWindowDrawsNothing) {
    CDC* mainDc = mainWnd->GetDC();
    child->DestroyWindow();
    dc->FillSolidRect(0, 0, 50, 50, RGB(255, 0, 0));
    EXPECT_EQ(At(10, 10), kChildColor) << "the screen still shows the child until repainted";
    // The child's window is gone, so its context is released through the main window. Clearing dc
    // then keeps TearDown from using the child again.
    EXPECT_EQ(mainWnd->ReleaseDC(dc), 1);
    dc = nullptr;
    // The parent's repaint comes only when messages are pumped, so the check before this still
    // sees the child's colour.
    Pump();
    EXPECT_EQ(At(10, 10), kMainColor) << "the parent repaints where the child was";
    // Destroying the child must not affect the main window's context, which was obtained earlier.
    mainDc->FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
    EXPECT_EQ(Pixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(mainWnd->ReleaseDC(mainDc), 1);
    EXPECT_EQ(mainWnd->ReleaseDC(mainDc), 0) << "released once";
}

}  // namespace
}  // namespace platform_test
