// A window of SDL's Wayland driver shown through the program's own shared-memory buffers on SDL's
// wl_surface: the program draws into Surface(), and Update copies the drawn rectangles into a
// buffer the compositor has released and hands that buffer over with only those rectangles
// damaged. SDL keeps the window, its role and its events; this object adds no renderer and no
// thread, and never waits on the compositor for more than a few milliseconds.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace tolvane::platform {

class WaylandSurface {
  public:
    // Opens on a shown window of SDL's Wayland driver; null with the reason in *error where it
    // cannot (another video driver, no shared memory from the compositor, a build without the
    // Wayland client library). Must be destroyed before the window.
    static std::unique_ptr<WaylandSurface> Open(SDL_Window* window, std::string* error);
    ~WaylandSurface();
    WaylandSurface(const WaylandSurface&) = delete;
    WaylandSurface& operator=(const WaylandSurface&) = delete;

    // What the program draws into: the window's size in pixels, made anew (keeping what fits of
    // the old pixels) once the window's size has changed. Valid until the next call.
    SDL_Surface* Surface();
    // Shows the given rectangles of Surface(). Where the compositor still holds both buffers,
    // the rectangles are kept and shown by a later call (Update(nullptr, 0) just tries again).
    void Update(const SDL_Rect* rects, int count);
    // Whether drawn rectangles are still waiting for a buffer.
    bool Waiting() const;
    // Why nothing can be shown any more (the compositor went away, or the memory for a new size
    // could not be had); empty while all is well.
    const std::string& Failure() const;

    struct State;

  private:
    explicit WaylandSurface(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace tolvane::platform
