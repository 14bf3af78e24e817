// Owning pointers for SDL objects, so each is freed exactly once by the right SDL call.
#pragma once

#include <SDL.h>

#include <memory>

namespace tolvane::platform {

struct SdlDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using CursorPtr = std::unique_ptr<SDL_Cursor, SdlDeleter>;

}  // namespace tolvane::platform
