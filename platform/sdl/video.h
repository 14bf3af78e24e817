// The SDL video side: start and shutdown of the video subsystem, the one SDL window and its
// surface, the rectangles drawn since the last present, and the default font.
//
// Everything above this class works in logical pixels. On a desktop with a scale of k whole pixels
// (desktop_scale.h) the screen seen from above is the real one divided by k, and the drawing
// primitives (drawing.h) write each logical pixel into the window surface as a k x k block.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/drawing.h"
#include "platform/sdl/host_system.h"
#include "platform/sdl/raster_font.h"
#include "platform/sdl/wayland_surface.h"
#include "platform/types.h"

namespace tolvane::platform {

class Video {
  public:
    Video() = default;
    ~Video() { Shutdown(); }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Starts the video subsystem; false with the reason in *error. Every other call needs it
    // started.
    bool Start(std::string* error);
    bool Started() const { return started_; }
    void Shutdown();

    // The primary monitor's size in logical pixels (the logical screen starts at 0, 0 wherever the
    // monitor is), or an empty rectangle with the reason in *error.
    CRect DesktopRect(std::string* error);
    // Screen pixels a side per logical pixel, settled once per start from the desktop's scale and
    // size and the least screen; kept while the program runs.
    int Scale();
    // The least logical screen the program needs (engine.h's SetLeastScreen); before the window
    // opens it settles the scale again.
    void SetLeastScreen(LeastScreen least);
    // The screen changed and the primary monitor is now at primary (real pixels): the window moves
    // and takes its size, the scale is settled again for it. False where nothing changed.
    bool FollowScreen(const SDL_Rect& primary);
    // The logical point of a point of the window (a press anywhere in a k x k block is its pixel).
    CPoint LogicalPoint(int windowX, int windowY) const;

    // Opens the one window (screenRect in logical pixels) with its surface: the driver's own
    // framebuffer where it has one for the window, else on Wayland shared-memory buffers of the
    // program's own, else a renderer's streaming texture. False with the reason in *error.
    bool OpenWindow(const char* caption, const CRect& screenRect, bool visible, std::string* error);
    void CloseWindow();
    bool HasWindow() const { return window_ != nullptr; }
    std::uint32_t WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }
    SDL_Window* Window() const { return window_; }
    // Asks for the keyboard focus unless the window has it or the system would refuse it then
    // (host_system.h). Needed without a window manager, where nothing else gives it back once
    // another program's window took it and went away.
    void TakeKeyboardFocus(host_system::FocusOccasion occasion = host_system::FocusOccasion::Shown);
    // The logical screen position of the surface's top-left pixel.
    CPoint ScreenOrigin() const { return screenOrigin_; }

    // The window surface (fetched again after a size change), or null without a window.
    SDL_Surface* Surface();
    // Its pixels are lost with it: the program paints the new one whole.
    void SurfaceChanged() { canvas_.surface = nullptr; }
    // The surface's logical screen.
    CRect SurfaceRect();
    // The surface with what the drawing primitives drew on it since the last present.
    Canvas& WindowCanvas() { return canvas_; }

    // Shows every rectangle drawn since the last present on the screen.
    void Present();
    // The window's picture on the screen was lost (an expose): what is drawn until the next
    // present is shown, changed or not.
    void Exposed() { canvas_.showAll = true; }

    // The drawing contexts' default font, read on first use; null with the reason in *error.
    const RasterFont* DefaultFont(std::string* error);

    // The SDL event type of the platform's own events (timer ticks).
    std::uint32_t EventType() const { return eventType_; }

  private:
    // SDL's video subsystem and what must be set right after each start of it.
    bool StartSubsystem(std::string* error);
    // Starts SDL's video again with window surfaces backed by a renderer's streaming texture.
    bool RestartThroughRenderer(std::string* error);
    // Creates the window and fetches its surface; the window stays open when only the surface
    // failed.
    bool OpenWindowWithSurface(const char* caption, const CRect& screenRect, bool visible,
                               std::string* error);
    // The primary monitor's rectangle on the real screen; empty with the reason in *error.
    CRect RealDesktopRect(std::string* error) const;
    // The window's rectangle on the real screen for a logical screen rectangle: k times it from the
    // primary monitor's origin, up to the monitor's edges where it reaches the logical screen's.
    CRect RealScreenRect(const CRect& screenRect);

    bool started_ = false;
    bool throughRenderer_ = false;  // SDL's video runs with a renderer's texture as surface
    SDL_Window* window_ = nullptr;
    CPoint screenOrigin_;
    int scale_ = 0;  // 0 until settled
    LeastScreen least_;
    // The primary monitor's rectangle once the screen has changed (SDL keeps the one it found).
    std::optional<SDL_Rect> primary_;
    Canvas canvas_;  // the surface is owned by the window
    std::optional<RasterFont> defaultFont_;
    std::uint32_t eventType_ = 0;

    // On Wayland, the window's pixels in buffers of the program's own.
    std::unique_ptr<WaylandSurface> ownBuffers_;
};

}  // namespace tolvane::platform
