// The enlargement of a picture into the window: every pixel of a drawn rectangle becomes an exact
// k x k block where it is placed on the logical screen (the window over k), the window's columns
// and rows beyond k times the logical screen repeat its last ones, and nothing outside the
// rectangle's blocks is written, at every pixel size SDL surfaces use.
#include "platform/sdl/block_scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sdl/rect_math.h"
#include "platform/sdl/sdl_ptr.h"

namespace platform_test {
namespace {

using tolvane::platform::BlockRect;
using tolvane::platform::Contains;
using tolvane::platform::CopyAsBlocks;
using tolvane::platform::ShowsAsBlocks;
using tolvane::platform::SurfacePtr;

// The pixel's bytes of a value.
std::uint32_t Fit(std::uint32_t value, int bytes) {
    return bytes == 4 ? value : value & ((1u << 8 * bytes) - 1);
}

std::uint32_t Get(const SDL_Surface& s, int x, int y) {
    const int bytes = s.format->BytesPerPixel;
    std::uint32_t value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * bytes,
                static_cast<std::size_t>(bytes));
    return value;
}

void Put(SDL_Surface& s, int x, int y, std::uint32_t value) {
    const int bytes = s.format->BytesPerPixel;
    std::memcpy(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch + x * bytes, &value,
                static_cast<std::size_t>(bytes));
}

// A value of its own for each source pixel (below 0x80 in every byte), and one for the target's
// pixels that nothing is to write.
std::uint32_t Marker(int x, int y, int bytes) {
    return Fit(static_cast<std::uint32_t>(1 + x + 16 * y) * 0x01010101u, bytes);
}
std::uint32_t Untouched(int bytes) {
    return Fit(0xA5A5A5A5u, bytes);
}

struct BlockCase {
    Uint32 format;
    int k;
    int sourceW, sourceH;
    int targetW, targetH;  // k times the logical screen or a little more
    CRect drawn;           // of the source
    CPoint at;             // where drawn's corner lands on the logical screen
};

TEST(CopyAsBlocks, EachDrawnPixelBecomesABlockAndNothingElseIsWritten) {
    const BlockCase cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, 2, 5, 4, 10, 8, {0, 0, 5, 4}, {0, 0}},
        {SDL_PIXELFORMAT_ARGB8888, 2, 5, 4, 11, 9, {0, 0, 5, 4}, {0, 0}},   // a column, row over
        {SDL_PIXELFORMAT_ARGB8888, 3, 5, 4, 17, 14, {1, 1, 3, 3}, {1, 1}},  // no edge stretch
        {SDL_PIXELFORMAT_ARGB8888, 3, 5, 4, 17, 14, {3, 2, 5, 4}, {3, 2}},  // bottom-right corner
        {SDL_PIXELFORMAT_ARGB8888, 1, 5, 4, 5, 4, {1, 0, 4, 2}, {1, 0}},
        {SDL_PIXELFORMAT_RGB565, 2, 6, 3, 13, 7, {2, 1, 6, 3}, {2, 1}},
        {SDL_PIXELFORMAT_RGB24, 3, 4, 4, 14, 13, {0, 1, 4, 3}, {0, 1}},
        {SDL_PIXELFORMAT_INDEX8, 4, 3, 3, 13, 15, {0, 0, 3, 3}, {0, 0}},
        {SDL_PIXELFORMAT_ARGB8888, 2, 5, 4, 10, 8, {-3, -2, 2, 9}, {-3, -2}},  // clipped to it
        // A small picture placed elsewhere: inside, over the stretched edges, partly off them.
        {SDL_PIXELFORMAT_ARGB8888, 2, 3, 2, 17, 13, {0, 0, 3, 2}, {2, 3}},
        {SDL_PIXELFORMAT_RGB565, 3, 3, 3, 17, 14, {1, 1, 3, 3}, {3, 2}},
        {SDL_PIXELFORMAT_RGB24, 2, 4, 3, 11, 9, {0, 0, 4, 3}, {3, 3}},
        {SDL_PIXELFORMAT_ARGB8888, 3, 4, 4, 14, 13, {0, 0, 4, 4}, {-2, -1}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << SDL_GetPixelFormatName(c.format) << " k=" << c.k << " drawn "
                     << c.drawn.left << "," << c.drawn.top << "-" << c.drawn.right << ","
                     << c.drawn.bottom << " at " << c.at.x << "," << c.at.y);
        const SurfacePtr source(
            SDL_CreateRGBSurfaceWithFormat(0, c.sourceW, c.sourceH, 32, c.format));
        const SurfacePtr target(
            SDL_CreateRGBSurfaceWithFormat(0, c.targetW, c.targetH, 32, c.format));
        ASSERT_TRUE(source && target) << SDL_GetError();
        const int bytes = source->format->BytesPerPixel;
        for (int y = 0; y < c.sourceH; ++y) {
            for (int x = 0; x < c.sourceW; ++x)
                Put(*source, x, y, Marker(x, y, bytes));
        }
        for (int y = 0; y < c.targetH; ++y) {
            for (int x = 0; x < c.targetW; ++x)
                Put(*target, x, y, Untouched(bytes));
        }
        const std::uint32_t untouched = Untouched(bytes);

        CopyAsBlocks(*source, c.drawn, c.at, c.k, *target);

        const int dx = c.at.x - c.drawn.left, dy = c.at.y - c.drawn.top;
        const int logicalW = c.targetW / c.k, logicalH = c.targetH / c.k;
        // The logical pixels written: the drawn ones of the source, moved, on the logical screen.
        const CRect written = tolvane::platform::Intersect(
            tolvane::platform::Offset(
                tolvane::platform::Intersect(c.drawn, {0, 0, c.sourceW, c.sourceH}), dx, dy),
            {0, 0, logicalW, logicalH});
        const CRect blocks = BlockRect(written, c.k, *target);
        int wrong = 0;
        for (int y = 0; y < c.targetH; ++y) {
            for (int x = 0; x < c.targetW; ++x) {
                const int lx = std::min(x / c.k, logicalW - 1);
                const int ly = std::min(y / c.k, logicalH - 1);
                const bool inside = Contains(written, CPoint{lx, ly});
                EXPECT_EQ(inside, Contains(blocks, CPoint{x, y}))
                    << "block rect at " << x << "," << y;
                const std::uint32_t want = inside ? Marker(lx - dx, ly - dy, bytes) : untouched;
                if (Get(*target, x, y) != want && ++wrong <= 5)
                    ADD_FAILURE() << "target " << x << "," << y << " is " << Get(*target, x, y)
                                  << ", wanted " << want;
            }
        }
    }
}

// Drawing leaves out a piece whose blocks the window shows already: a pixel that differs from its
// block, anywhere in the piece, must make it be drawn again.
TEST(ShowsAsBlocks, TellsWhetherTheTargetShowsEachPixelOfTheRectangle) {
    constexpr int k = 3, w = 6, h = 5;
    struct Case {
        CRect rect;
        bool shown;
    };
    // After the pixel (4, 3) has changed.
    const Case cases[] = {
        {{0, 0, w, h}, false}, {{4, 3, 5, 4}, false},  {{3, 2, 6, 5}, false},
        {{0, 0, 4, 5}, true},  {{5, 0, 6, 5}, true},   {{0, 4, 6, 5}, true},
        {{0, 0, 6, 3}, true},  {{-2, -2, 4, 3}, true}, {{4, 3, 9, 9}, false},
    };
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565,
                                SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_INDEX8}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        const SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
        const SurfacePtr target(
            SDL_CreateRGBSurfaceWithFormat(0, w * k + 2, h * k + 1, 32, format));
        ASSERT_TRUE(source && target);
        const int bytes = source->format->BytesPerPixel;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                Put(*source, x, y, Marker(x, y, bytes));
        }
        EXPECT_FALSE(ShowsAsBlocks(*source, {0, 0, w, h}, {0, 0}, k, *target))
            << "nothing copied yet";
        CopyAsBlocks(*source, {0, 0, w, h}, {0, 0}, k, *target);
        EXPECT_TRUE(ShowsAsBlocks(*source, {0, 0, w, h}, {0, 0}, k, *target));

        Put(*source, 4, 3, Untouched(bytes));  // drawn since: the window shows the old pixel
        for (const Case& c : cases) {
            EXPECT_EQ(ShowsAsBlocks(*source, c.rect, {c.rect.left, c.rect.top}, k, *target),
                      c.shown)
                << c.rect.left << "," << c.rect.top << "-" << c.rect.right << "," << c.rect.bottom;
        }
        CopyAsBlocks(*source, {4, 3, 5, 4}, {4, 3}, k, *target);
        EXPECT_TRUE(ShowsAsBlocks(*source, {0, 0, w, h}, {0, 0}, k, *target));
        // Placed elsewhere, the same pixels are compared with other blocks.
        EXPECT_FALSE(ShowsAsBlocks(*source, {0, 0, 2, 2}, {1, 0}, k, *target));
    }
}

// A fill of a colour the window shows in every block of the rectangle is left out; one block of
// another colour anywhere, the stretched last column and row among them, makes it drawn.
TEST(ShowsFilled, TellsWhetherEveryBlockHoldsTheColour) {
    constexpr int k = 2, w = 5, h = 4;
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565,
                                SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_INDEX8}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        const SurfacePtr window(
            SDL_CreateRGBSurfaceWithFormat(0, w * k + 1, h * k + 1, 32, format));
        ASSERT_TRUE(window);
        const int bytes = window->format->BytesPerPixel;
        const std::uint32_t colour = Fit(0x00405060u, bytes);
        SDL_FillRect(window.get(), nullptr, colour);
        EXPECT_TRUE(tolvane::platform::ShowsFilled({0, 0, w, h}, colour, k, *window));
        EXPECT_FALSE(
            tolvane::platform::ShowsFilled({0, 0, w, h}, Fit(0x00405061u, bytes), k, *window));
        Put(*window, (w - 1) * k, (h - 1) * k, Untouched(bytes));  // the last block's corner
        EXPECT_FALSE(tolvane::platform::ShowsFilled({0, 0, w, h}, colour, k, *window));
        EXPECT_FALSE(
            tolvane::platform::ShowsFilled({w - 1, h - 1, w + 3, h + 3}, colour, k, *window));
        EXPECT_TRUE(tolvane::platform::ShowsFilled({0, 0, w - 1, h}, colour, k, *window));
    }
}

TEST(BlockRect, IsEmptyForARectangleOutsideTheLogicalScreen) {
    const SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 9, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(target);
    for (const CRect& outside : {CRect{4, 0, 6, 2}, CRect{-3, -3, 0, 0}, CRect{1, 1, 1, 3}})
        EXPECT_TRUE(tolvane::platform::IsEmpty(BlockRect(outside, 2, *target)));
}

}  // namespace
}  // namespace platform_test
