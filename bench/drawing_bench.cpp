// The fill at desktop scales 2 and 3 against its plain path in the same run, on a memory surface
// of the window's size (XRGB8888, as X11's 24-bit framebuffers are): the start-up's second paint
// of the whole screen in black, which the window shows already and the next present shows anyway.
// Nothing here asserts a time.
//   Checked     as the program fills: the window read, one pixel of each block
//   PlainFill   SDL_FillRect of the whole window, no look at it
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <optional>

#include "platform/sdl/block_scaling.h"
#include "platform/sdl/drawing.h"
#include "platform/sdl/sdl_ptr.h"

namespace {

using tolvane::platform::Canvas;
using tolvane::platform::DrawTarget;
using tolvane::platform::SurfacePtr;

enum class Fill { Checked, PlainFill };

// Arguments: the window's width and height, k.
void Run(benchmark::State& state, Fill fill) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int k = static_cast<int>(state.range(2));
    const SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    if (!window) {
        state.SkipWithError("no surface");
        return;
    }
    Canvas canvas;
    canvas.surface = window.get();
    canvas.scale = k;
    const CRect screen = canvas.LogicalRect();
    const DrawTarget target{canvas, screen, std::nullopt};
    // The first paint: the whole screen black, not yet presented.
    tolvane::platform::FillRect(target, screen, RGB(0, 0, 0));
    const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
    for (auto _ : state) {
        switch (fill) {
            case Fill::Checked:
                tolvane::platform::FillRect(target, screen, RGB(0, 0, 0));
                break;
            case Fill::PlainFill:
                SDL_FillRect(window.get(), nullptr, black);
                break;
        }
        benchmark::ClobberMemory();
    }
}

void Checked(benchmark::State& state) {
    Run(state, Fill::Checked);
}
void PlainFill(benchmark::State& state) {
    Run(state, Fill::PlainFill);
}

void Screens(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1920, 1080, 2})->Args({3840, 2160, 3});
}
BENCHMARK(Checked)->Apply(Screens);
BENCHMARK(PlainFill)->Apply(Screens);

}  // namespace
