// The enlargement of a picture into the window surface at a whole-number scale: the platform's own
// block copy against SDL_BlitScaled (nearest neighbour), for a full frame and for the panel's
// typical small rectangle, in the same run. The counter "inexact" counts the target pixels that
// differ from the exact k x k block of their source pixel. Nothing here asserts a time.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "platform/sdl/block_scaling.h"
#include "platform/sdl/sdl_ptr.h"

namespace {

using tolvane::platform::CopyAsBlocks;
using tolvane::platform::SurfacePtr;

struct Frame {
    SurfacePtr source, target;
};

// A picture of varied pixels and a window surface k times its size, both XRGB8888 as
// X11's 24-bit framebuffers are.
Frame MakeFrame(int logicalW, int logicalH, int k) {
    Frame frame{SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, logicalW, logicalH, 32,
                                                          SDL_PIXELFORMAT_RGB888)),
                SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, logicalW * k, logicalH * k, 32,
                                                          SDL_PIXELFORMAT_RGB888))};
    auto* pixels = static_cast<std::uint32_t*>(frame.source->pixels);
    for (int i = 0; i < logicalW * logicalH; ++i)
        pixels[i] = static_cast<std::uint32_t>(i) * 2654435761u & 0xFFFFFF;
    return frame;
}

int InexactPixels(const Frame& frame, int k) {
    int inexact = 0;
    for (int y = 0; y < frame.target->h; ++y) {
        for (int x = 0; x < frame.target->w; ++x) {
            const auto* t = static_cast<const std::uint32_t*>(frame.target->pixels);
            const auto* s = static_cast<const std::uint32_t*>(frame.source->pixels);
            inexact +=
                t[y * frame.target->pitch / 4 + x] != s[(y / k) * frame.source->pitch / 4 + x / k];
        }
    }
    return inexact;
}

// Arguments: logical width, height, k, and the copied rectangle's width and height (0: all).
void Run(benchmark::State& state, bool ownCopy) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int k = static_cast<int>(state.range(2));
    const int rw = state.range(3) ? static_cast<int>(state.range(3)) : w;
    const int rh = state.range(4) ? static_cast<int>(state.range(4)) : h;
    Frame frame = MakeFrame(w, h, k);
    const CRect rect{(w - rw) / 2, (h - rh) / 2, (w - rw) / 2 + rw, (h - rh) / 2 + rh};
    SDL_Rect from{rect.left, rect.top, rw, rh};
    SDL_Rect to{rect.left * k, rect.top * k, rw * k, rh * k};
    for (auto _ : state) {
        if (ownCopy) {
            CopyAsBlocks(*frame.source, rect, {rect.left, rect.top}, k, *frame.target);
        } else {
            SDL_Rect dst = to;
            SDL_BlitScaled(frame.source.get(), &from, frame.target.get(), &dst);
        }
        benchmark::ClobberMemory();
    }
    if (rw == w && rh == h)
        state.counters["inexact"] = InexactPixels(frame, k);
    state.SetBytesProcessed(state.iterations() * std::int64_t{rw} * rh * k * k * 4);
}

void BlockCopy(benchmark::State& state) {
    Run(state, true);
}
void SdlBlitScaled(benchmark::State& state) {
    Run(state, false);
}

// Full frames: 1920 x 1080 at 2, 3840 x 2160 at 3; a 40 x 40 panel cell at both.
void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({960, 540, 2, 0, 0})->Args({1280, 720, 3, 0, 0});
    benchmark->Args({960, 540, 2, 40, 40})->Args({1280, 720, 3, 40, 40});
}
BENCHMARK(BlockCopy)->Apply(Sizes);
BENCHMARK(SdlBlitScaled)->Apply(Sizes);

}  // namespace
