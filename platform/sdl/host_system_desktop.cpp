// What Linux and Windows do alike where the browser differs. Supports: SDL's own event wait and
// window updates. Leaves out: anything to tell anyone at the window's opening or the platform's
// end (no one but the window watches). Reaches into nothing of SDL's.
#include <SDL.h>

#include "platform/sdl/host_system.h"

namespace tolvane::platform::host_system {

bool WaitForEvent(SDL_Event& event, int timeoutMs) {
    return (timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs)) != 0;
}

void PresentRects(SDL_Window* window, SDL_Surface*, const SDL_Rect* rects, int count) {
    SDL_UpdateWindowSurfaceRects(window, rects, count);
}

// SDL's driver reports the pointer in the window's own pixels.
void WindowOpened(SDL_Window*) {}

void AfterPlatformShutdown() {}

}  // namespace tolvane::platform::host_system
