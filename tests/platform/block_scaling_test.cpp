// The enlargement of the logical picture into the window: every pixel of a drawn rectangle becomes
// an exact k x k block, the window's columns and rows beyond k times the picture repeat its last
// ones, and nothing outside the rectangle's blocks is written, at every pixel size SDL surfaces
// use.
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
    int targetW, targetH;  // k times the source or a little more
    CRect drawn;
};

TEST(CopyAsBlocks, EachDrawnPixelBecomesABlockAndNothingElseIsWritten) {
    const BlockCase cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, 2, 5, 4, 10, 8, {0, 0, 5, 4}},
        {SDL_PIXELFORMAT_ARGB8888, 2, 5, 4, 11, 9, {0, 0, 5, 4}},   // one column and row over
        {SDL_PIXELFORMAT_ARGB8888, 3, 5, 4, 17, 14, {1, 1, 3, 3}},  // inside: no edge stretch
        {SDL_PIXELFORMAT_ARGB8888, 3, 5, 4, 17, 14, {3, 2, 5, 4}},  // the bottom-right corner
        {SDL_PIXELFORMAT_ARGB8888, 1, 5, 4, 5, 4, {1, 0, 4, 2}},
        {SDL_PIXELFORMAT_RGB565, 2, 6, 3, 13, 7, {2, 1, 6, 3}},
        {SDL_PIXELFORMAT_RGB24, 3, 4, 4, 14, 13, {0, 1, 4, 3}},
        {SDL_PIXELFORMAT_INDEX8, 4, 3, 3, 13, 15, {0, 0, 3, 3}},
        {SDL_PIXELFORMAT_ARGB8888, 2, 5, 4, 10, 8, {-3, -2, 2, 9}},  // clipped to the source
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(c.format) << " k=" << c.k
                                        << " drawn " << c.drawn.left << "," << c.drawn.top << "-"
                                        << c.drawn.right << "," << c.drawn.bottom);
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

        CopyAsBlocks(*source, c.drawn, c.k, *target);

        const CRect drawn = tolvane::platform::Intersect(c.drawn, {0, 0, c.sourceW, c.sourceH});
        const CRect blocks = BlockRect(c.drawn, c.k, *source, *target);
        int wrong = 0;
        for (int y = 0; y < c.targetH; ++y) {
            for (int x = 0; x < c.targetW; ++x) {
                const int sx = std::min(x / c.k, c.sourceW - 1);
                const int sy = std::min(y / c.k, c.sourceH - 1);
                const bool inside = Contains(drawn, CPoint{sx, sy});
                EXPECT_EQ(inside, Contains(blocks, CPoint{x, y}))
                    << "block rect at " << x << "," << y;
                const std::uint32_t want = inside ? Marker(sx, sy, bytes) : untouched;
                if (Get(*target, x, y) != want && ++wrong <= 5)
                    ADD_FAILURE() << "target " << x << "," << y << " is " << Get(*target, x, y)
                                  << ", wanted " << want;
            }
        }
    }
}

// Present leaves out a drawn rectangle whose blocks the window shows already: a pixel that
// differs from its block, anywhere in the rectangle, must make it be shown again.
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
        EXPECT_FALSE(ShowsAsBlocks(*source, {0, 0, w, h}, k, *target)) << "nothing copied yet";
        CopyAsBlocks(*source, {0, 0, w, h}, k, *target);
        EXPECT_TRUE(ShowsAsBlocks(*source, {0, 0, w, h}, k, *target));

        Put(*source, 4, 3, Untouched(bytes));  // drawn since: the window shows the old pixel
        for (const Case& c : cases) {
            EXPECT_EQ(ShowsAsBlocks(*source, c.rect, k, *target), c.shown)
                << c.rect.left << "," << c.rect.top << "-" << c.rect.right << "," << c.rect.bottom;
        }
        CopyAsBlocks(*source, {4, 3, 5, 4}, k, *target);
        EXPECT_TRUE(ShowsAsBlocks(*source, {0, 0, w, h}, k, *target));
    }
}

TEST(BlockRect, IsEmptyForARectangleOutsideThePicture) {
    const SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    const SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(source && target);
    for (const CRect& outside : {CRect{4, 0, 6, 2}, CRect{-3, -3, 0, 0}, CRect{1, 1, 1, 3}})
        EXPECT_TRUE(tolvane::platform::IsEmpty(BlockRect(outside, 2, *source, *target)));
}

}  // namespace
}  // namespace platform_test
