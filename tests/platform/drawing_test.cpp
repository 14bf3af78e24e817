// The drawing primitives at a desktop scale above 1 write straight into the window: whatever they
// draw must look exactly like the same drawing at scale 1 with each pixel made a k x k block (the
// last column and row stretched over the window's remainder), mark the same rectangles, and leave
// out the pieces the window shows already unless everything drawn is to be shown.
#include "platform/sdl/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/rect_math.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/video.h"

namespace platform_test {
namespace {

using tolvane::platform::Canvas;
using tolvane::platform::DrawTarget;
using tolvane::platform::FillRect;
using tolvane::platform::RectAt;
using tolvane::platform::SurfacePtr;

constexpr int kLogicalW = 40, kLogicalH = 30;

SurfacePtr Window(int w, int h, Uint32 format) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    if (surface)
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 1, 2, 3));
    return surface;
}

Canvas CanvasOn(SDL_Surface* window, int k) {
    Canvas canvas;
    canvas.surface = window;
    canvas.scale = k;
    return canvas;
}

std::uint32_t PixelAt(const SDL_Surface& s, int x, int y) {
    const int bytes = s.format->BytesPerPixel;
    std::uint32_t value = 0;
    SDL_memcpy(&value, static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * bytes,
               static_cast<std::size_t>(bytes));
    return value;
}

// An 8-bit palettised picture of 24 x 20 pixels (more rows than one band), each row and column a
// colour of its own, as a BMP file decodes.
SurfacePtr PalettePicture() {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 24, 20, 8, SDL_PIXELFORMAT_INDEX8));
    if (!picture)
        return picture;
    std::vector<SDL_Color> colours(256);
    for (int i = 0; i < 256; ++i) {
        colours[static_cast<std::size_t>(i)] = {static_cast<Uint8>(i * 7), static_cast<Uint8>(i),
                                                static_cast<Uint8>(255 - i), 255};
    }
    SDL_SetPaletteColors(picture->format->palette, colours.data(), 0, 256);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x)
            static_cast<Uint8*>(picture->pixels)[y * picture->pitch + x] =
                static_cast<Uint8>(x + 24 * y);
    }
    return picture;
}

// The same picture already in the window's format, as a bitmap copied before is kept.
SurfacePtr Converted(const SurfacePtr& picture, Uint32 format) {
    SurfacePtr converted(SDL_ConvertSurfaceFormat(picture.get(), format, 0));
    if (converted)
        SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_NONE);
    return converted;
}

const tolvane::platform::RasterFont& Font() {
    static tolvane::platform::Video video;
    std::string error;
    const tolvane::platform::RasterFont* font = video.DefaultFont(&error);
    EXPECT_NE(font, nullptr) << error;
    return *font;
}

using Drawing = std::function<void(const DrawTarget&)>;

struct DrawingCase {
    const char* name;
    Drawing draw;
    CRect clip;
    std::optional<CRect> exclude;
};

std::vector<DrawingCase> DrawingCases(const SurfacePtr& picture, const SurfacePtr& asWindow) {
    const CRect all{0, 0, kLogicalW, kLogicalH};
    const auto blit = [](SDL_Surface* source, CRect from, CPoint to) {
        return [=](const DrawTarget& t) { BlitSurface(t, source, from, to); };
    };
    const auto fill = [](CRect rect, COLORREF colour) {
        return [=](const DrawTarget& t) { FillRect(t, rect, colour); };
    };
    return {
        {"fill", fill({3, 4, 17, 9}, RGB(200, 10, 30)), all, std::nullopt},
        {"fill to the right and bottom edges", fill({30, 20, 60, 50}, RGB(0, 128, 0)), all,
         std::nullopt},
        {"fill around an excluded box", fill(all, RGB(192, 192, 192)), all, CRect{10, 5, 25, 19}},
        {"fill clipped", fill(all, RGB(9, 9, 200)), CRect{5, 6, 33, 21}, std::nullopt},
        {"palette picture", blit(picture.get(), {0, 0, 24, 20}, {7, 3}), all, std::nullopt},
        {"palette picture part, off the edges", blit(picture.get(), {5, 2, 24, 20}, {28, 17}), all,
         std::nullopt},
        {"palette picture around an excluded box", blit(picture.get(), {0, 0, 24, 20}, {2, 2}), all,
         CRect{6, 9, 14, 12}},
        {"picture in the window's format", blit(asWindow.get(), {3, 1, 21, 19}, {-2, 13}), all,
         std::nullopt},
        {"picture in the window's format, clipped and excluded",
         blit(asWindow.get(), {0, 0, 24, 20}, {10, 4}), CRect{12, 6, 40, 22},
         CRect{15, 10, 20, 30}},
        {"text",
         [](const DrawTarget& t) {
             DrawText(t, Font(), "180 Darts", {20, 8}, TA_CENTER | TA_TOP, RGB(255, 255, 0),
                      RGB(0, 0, 128));
         },
         all, std::nullopt},
        {"text clipped by the bottom edge",
         [](const DrawTarget& t) {
             DrawText(t, Font(), "T20", {1, 24}, TA_LEFT | TA_TOP, RGB(0, 0, 0),
                      RGB(255, 255, 255));
         },
         all, std::nullopt},
    };
}

// Every case at scale 1 on the logical screen and at k on a window k times it plus a remainder:
// each window pixel is its logical pixel's, outside the drawing too, and the marks are the same.
TEST(DrawingAtAScale, EachLogicalPixelIsAWholeBlockOfWhatScale1Draws) {
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565}) {
        const SurfacePtr picture = PalettePicture();
        const SurfacePtr asWindow = Converted(picture, format);
        ASSERT_TRUE(picture && asWindow) << SDL_GetError();
        for (const DrawingCase& c : DrawingCases(picture, asWindow)) {
            for (const auto& [k, extraW, extraH] : {std::tuple{2, 1, 0}, std::tuple{3, 2, 2}}) {
                SCOPED_TRACE(testing::Message()
                             << SDL_GetPixelFormatName(format) << ", " << c.name << ", k=" << k);
                const SurfacePtr logical = Window(kLogicalW, kLogicalH, format);
                const SurfacePtr window =
                    Window(kLogicalW * k + extraW, kLogicalH * k + extraH, format);
                ASSERT_TRUE(logical && window);
                Canvas one = CanvasOn(logical.get(), 1);
                Canvas scaled = CanvasOn(window.get(), k);
                c.draw({one, c.clip, c.exclude});
                c.draw({scaled, c.clip, c.exclude});

                EXPECT_EQ(scaled.drawn, one.drawn);
                int wrong = 0;
                for (int y = 0; y < window->h; ++y) {
                    for (int x = 0; x < window->w; ++x) {
                        const int lx = std::min(x / k, kLogicalW - 1);
                        const int ly = std::min(y / k, kLogicalH - 1);
                        if (PixelAt(*window, x, y) != PixelAt(*logical, lx, ly) && ++wrong <= 3)
                            ADD_FAILURE() << "window pixel " << x << "," << y << " is "
                                          << PixelAt(*window, x, y) << ", logical " << lx << ","
                                          << ly << " is " << PixelAt(*logical, lx, ly);
                    }
                }
            }
        }
    }
}

// Drawing what the window shows already marks nothing and writes nothing (a pixel set inside a
// block, where drawing writes but a comparison never looks, stays); a changed pixel marks the
// piece's band that holds it; with everything to be shown, all is written and marked, except
// what lies inside a rectangle drawn since.
TEST(DrawingAtAScale, LeavesOutWhatTheWindowShowsUnlessAllIsToBeShown) {
    const SurfacePtr picture = PalettePicture();
    const SurfacePtr asWindow = Converted(picture, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(picture && asWindow);
    const CRect all{0, 0, kLogicalW, kLogicalH};
    struct Case {
        const char* name;
        Drawing draw;
        CRect piece;  // what the drawing covers (empty: the text's box)
        bool banded;  // pictures go band by band; a fill is one piece
    };
    const Case cases[] = {
        {"fill",
         [](const DrawTarget& t) {
             FillRect(t, {2, 3, 30, 25}, RGB(10, 20, 30));
         },
         {2, 3, 30, 25},
         false},
        {"palette picture",
         [&](const DrawTarget& t) {
             BlitSurface(t, picture.get(), {0, 0, 24, 20}, {5, 6});
         },
         {5, 6, 29, 26},
         true},
        {"picture in the window's format",
         [&](const DrawTarget& t) {
             BlitSurface(t, asWindow.get(), {0, 0, 24, 20}, {5, 6});
         },
         {5, 6, 29, 26},
         true},
        {"text",
         [](const DrawTarget& t) {
             DrawText(t, Font(), "501", {4, 4}, TA_LEFT | TA_TOP, RGB(255, 0, 0), RGB(0, 0, 0));
         },
         {},
         true},
    };
    for (const Case& c : cases) {
        for (const int k : {2, 3}) {
            SCOPED_TRACE(testing::Message() << c.name << ", k=" << k);
            const SurfacePtr window = Window(kLogicalW * k, kLogicalH * k, SDL_PIXELFORMAT_RGB888);
            ASSERT_TRUE(window);
            Canvas canvas = CanvasOn(window.get(), k);
            c.draw({canvas, all, std::nullopt});
            ASSERT_EQ(canvas.drawn.size(), 1u);
            const CRect piece = canvas.drawn.front();
            ASSERT_FALSE(tolvane::platform::IsEmpty(piece));
            if (!tolvane::platform::IsEmpty(c.piece)) {
                EXPECT_EQ(piece, c.piece);
            }

            // Presented: the same drawing again changes nothing.
            canvas.drawn.clear();
            canvas.showAll = false;
            const int innerX = piece.left * k + 1, innerY = piece.top * k + 1;
            Uint32* inner =
                static_cast<Uint32*>(window->pixels) + innerY * window->pitch / 4 + innerX;
            const Uint32 drawnThere = *inner;
            *inner = 0x123456;
            c.draw({canvas, all, std::nullopt});
            EXPECT_TRUE(canvas.drawn.empty()) << "an unchanged piece was marked";
            EXPECT_EQ(*inner, 0x123456u) << "an unchanged piece was written";

            // One logical pixel near the bottom drawn on since: a picture's band holding it (a
            // fill: the whole fill, one piece) is written and marked, and the block shows the
            // drawing again.
            const int changedY = piece.bottom - 1;
            Uint32* changed = static_cast<Uint32*>(window->pixels) +
                              changedY * k * window->pitch / 4 + (piece.left + 1) * k;
            const Uint32 drawnBelow = *changed;
            tolvane::platform::FillRect({canvas, all, std::nullopt},
                                        RectAt(piece.left + 1, changedY, 1, 1),
                                        RGB(0x65, 0x43, 0x21));
            ASSERT_EQ(*changed, 0x654321u);
            canvas.drawn.clear();
            c.draw({canvas, all, std::nullopt});
            ASSERT_EQ(canvas.drawn.size(), 1u) << "the changed pixel was not drawn again";
            EXPECT_EQ(*changed, drawnBelow);
            if (c.banded) {
                const CRect band = canvas.drawn.front();
                EXPECT_EQ(band, (CRect{piece.left, band.top, piece.right, piece.bottom}));
                EXPECT_GT(band.top, piece.top) << "more than the changed band";
                EXPECT_EQ(*inner, 0x123456u) << "what had not changed was written";
            } else {
                EXPECT_EQ(canvas.drawn.front(), piece);
                EXPECT_EQ(*inner, drawnThere);
            }

            // After an expose: everything drawn is written and marked.
            canvas.drawn.clear();
            canvas.showAll = true;
            c.draw({canvas, all, std::nullopt});
            EXPECT_EQ(canvas.drawn, std::vector<CRect>{piece});
            EXPECT_EQ(*inner, drawnThere);

            // Drawn again before that present: what the present shows anyway is left alone.
            *inner = 0x123456;
            c.draw({canvas, all, std::nullopt});
            EXPECT_EQ(canvas.drawn, std::vector<CRect>{piece});
            EXPECT_EQ(*inner, 0x123456u) << "a piece the present shows anyway was written";
        }
    }
}

}  // namespace
}  // namespace platform_test
