// The floor for start-up, idle and memory figures: a bare SDL2 program that opens the scorer's
// borderless desktop-sized window the same way, shows one frame and then only waits for events.
// It loads no font, no pictures and no sound. An argument K paints the board's rectangle K times
// as large where the scorer shows it at scale K (the benchmarks at high desktop scales).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The frame: black with a purple 640 × 480 rectangle where the scorer's board lies.
constexpr int kBoardWidth = 640;
constexpr int kBoardHeight = 480;

int Fail(const char* call) {
    std::fprintf(stderr, "bare_sdl: %s: %s\n", call, SDL_GetError());
    SDL_Quit();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int k = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return Fail("SDL_Init");
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return Fail("SDL_GetDesktopDisplayMode");
    SDL_Window* window = SDL_CreateWindow("bare_sdl", 0, 0, mode.w, mode.h,
                                          SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!window)
        return Fail("SDL_CreateWindow");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return Fail("SDL_GetWindowSurface");
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const SDL_Rect board{(mode.w / k - kBoardWidth) / 2 * k, (mode.h / k - kBoardHeight) / 2 * k,
                         kBoardWidth * k, kBoardHeight * k};
    SDL_FillRect(surface, &board, SDL_MapRGB(surface->format, 128, 0, 128));
    SDL_UpdateWindowSurface(window);

    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            SDL_UpdateWindowSurface(window);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
