// Where the program is built without the Wayland client library: no window is shown through
// buffers of its own, and SDL's renderer-backed surface is the way on Wayland.
#include "platform/sdl/wayland_surface.h"

namespace tolvane::platform {

struct WaylandSurface::State {
    std::string failure;
};

std::unique_ptr<WaylandSurface> WaylandSurface::Open(SDL_Window*, std::string* error) {
    *error = "built without the Wayland client library";
    return nullptr;
}

WaylandSurface::~WaylandSurface() = default;

SDL_Surface* WaylandSurface::Surface() {
    return nullptr;
}

void WaylandSurface::Update(const SDL_Rect*, int) {}

bool WaylandSurface::Waiting() const {
    return false;
}

const std::string& WaylandSurface::Failure() const {
    return state_->failure;
}

}  // namespace tolvane::platform
