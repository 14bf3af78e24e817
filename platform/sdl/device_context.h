// The object behind a bitmap handle: decoded once from its resource, converted at most once to
// the surface format.
#pragma once

#include <SDL.h>

#include "platform/engine.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/types.h"

namespace tolvane::platform {

struct Bitmap {
    SurfacePtr decoded;
    SurfacePtr converted;  // in the pixel format of the surface it was last drawn on
    bool copied = false;   // copied at least once

    // The pixels to copy onto a surface of the given format. The first copy reads the decoded
    // picture itself (SDL converts while copying); from the second on, a copy converted once and
    // then kept. So a picture copied only once, such as the board picture that each paint loads
    // anew, costs no converted copy (1.2 MB for the board) and no time to make one.
    SDL_Surface* In(const SDL_PixelFormat* format);
};

}  // namespace tolvane::platform
