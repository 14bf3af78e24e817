// A blink like the scorer's on SDL's Wayland driver, for bench/wayland_idle_cpu.sh: a window of the
// given size, and three times a second 36 cells of a panel drawn in the other phase and shown as 36
// rectangles, either through the platform's own shared-memory buffers ("own") or through SDL's
// renderer-backed window surface ("renderer", OpenGL, in software where there is no GPU).
// Usage: tolvane_wayland_blink own|renderer WIDTH HEIGHT
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/wayland_surface.h"

namespace {

constexpr Uint32 kBlinkMs = 333;
constexpr int kCells = 36, kCellW = 16, kCellH = 24;

int Fail(const std::string& what) {
    std::fprintf(stderr, "tolvane_wayland_blink: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "own") != 0 && std::strcmp(argv[1], "renderer") != 0))
        return Fail("usage: tolvane_wayland_blink own|renderer WIDTH HEIGHT");
    const bool own = std::strcmp(argv[1], "own") == 0;
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, own ? "0" : "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
        return Fail(std::string("SDL_Init: ") + SDL_GetError());
    SDL_Window* window =
        SDL_CreateWindow("tolvane blink", 0, 0, w, h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!window)
        return Fail(std::string("SDL_CreateWindow: ") + SDL_GetError());
    std::string error;
    std::unique_ptr<tolvane::platform::WaylandSurface> ownSurface;
    if (own && !(ownSurface = tolvane::platform::WaylandSurface::Open(window, &error)))
        return Fail(error);
    const auto surface = [&] { return own ? ownSurface->Surface() : SDL_GetWindowSurface(window); };
    const auto update = [&](const SDL_Rect* rects, int count) {
        if (own)
            ownSurface->Update(rects, count);
        else
            SDL_UpdateWindowSurfaceRects(window, rects, count);
    };
    if (!surface())
        return Fail(std::string("no window surface: ") + SDL_GetError());
    const SDL_Rect whole{0, 0, surface()->w, surface()->h};
    SDL_FillRect(surface(), &whole, 0);
    update(&whole, 1);

    std::vector<SDL_Rect> cells;
    for (int i = 0; i < kCells; ++i)
        cells.push_back({w / 2 + (i % 12) * kCellW, h / 2 + (i / 12) * kCellH, kCellW, kCellH});
    bool phase = false;
    Uint32 next = SDL_GetTicks() + kBlinkMs;
    for (;;) {
        SDL_Event event;
        const int wait = static_cast<int>(next - SDL_GetTicks());
        if (wait > 0 && SDL_WaitEventTimeout(&event, wait)) {
            if (event.type == SDL_QUIT)
                break;
            continue;
        }
        if (static_cast<int>(next - SDL_GetTicks()) > 0)
            continue;
        next += kBlinkMs;
        phase = !phase;
        for (const SDL_Rect& cell : cells)
            SDL_FillRect(surface(), &cell, phase ? 0xffff00 : 0x800000);
        update(cells.data(), static_cast<int>(cells.size()));
    }
    ownSurface.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
