// The objects behind the drawing handles: a bitmap (decoded once from its resource, converted at
// most once to the surface format) and the contexts of windows (platform/engine.h has their state).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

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

class Session;

// A context drawing at the window's client origin, clipped to its visible client area and, for a
// paint, to the area being painted (client coordinates). Owned by the CDC it is attached to.
HDC CreateWindowContext(Session& session, std::uint32_t window, std::optional<CRect> paintArea);

}  // namespace tolvane::platform
