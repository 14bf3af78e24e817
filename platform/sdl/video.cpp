// SDL video: the subsystem, the borderless window, its surface and the presenting of drawn
// rectangles with SDL_UpdateWindowSurfaceRects (never the whole screen for a small change). The
// surface is the video driver's own framebuffer, or SDL's renderer-backed one where the driver
// has none for the window; on Wayland, where SDL has no framebuffer, shared-memory buffers of the
// program's own (wayland_surface.h) come before that. At a scale above 1 the drawn rectangles of
// the logical picture are enlarged into the window surface first, and only those.
#include "platform/sdl/video.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/sdl/block_scaling.h"
#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/host_system.h"
#include "platform/sdl/rect_math.h"
#include "tolvane_default_font.h"

namespace tolvane::platform {
namespace {

// Beyond this many separate rectangles one bounding rectangle is presented instead.
constexpr std::size_t kMaxPresentRects = 64;

// The call and SDL's reason, or the given one where SDL gives none (SDL_GetWindowSurface on a
// driver without a framebuffer of its own, for one).
std::string SdlFailure(const char* call, const char* unexplained = "SDL gave no reason") {
    const char* reason = SDL_GetError();
    return std::string(call) + ": " + (*reason ? reason : unexplained);
}

SDL_Rect ToSdl(const CRect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

}  // namespace

bool Video::Start(std::string* error) {
    // Without this SDL may back the window surface with OpenGL, slow to start and to update.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // main() is the layer's own, not SDL's.
    SDL_SetMainReady();
    if (!StartSubsystem(error))
        return false;
    started_ = true;
    eventType_ = SDL_RegisterEvents(1);
    return true;
}

bool Video::StartSubsystem(std::string* error) {
    host_system::PrepareVideoStart();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = SdlFailure("SDL_Init(video)");
        return false;
    }
    // Keys act on key-down events only; text input events are not wanted.
    SDL_StopTextInput();
    return true;
}

bool Video::RestartThroughRenderer(std::string* error) {
    // The event queue, and whatever waits in it, outlives the restart.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    throughRenderer_ = true;
    const bool restarted = StartSubsystem(error);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    if (!restarted)
        started_ = false;
    return restarted;
}

void Video::Shutdown() {
    // Each step is marked undone before it is undone: the process may end from inside SDL's
    // shutdown, and this object's destructor must then not repeat it.
    CloseWindow();
    throughRenderer_ = false;
    scale_ = 0;
    if (std::exchange(started_, false))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

CRect Video::RealDesktopRect(std::string* error) const {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        *error = SdlFailure("SDL_GetDesktopDisplayMode");
        return {};
    }
    return {0, 0, mode.w, mode.h};
}

CRect Video::DesktopRect(std::string* error) {
    const CRect real = RealDesktopRect(error);
    const int k = Scale();
    return {0, 0, real.Width() / k, real.Height() / k};
}

int Video::Scale() {
    if (scale_ == 0 && started_) {
        std::string error;
        const CRect real = RealDesktopRect(&error);
        if (IsEmpty(real))
            return 1;
        scale_ = WholePixelScale(SystemDesktopScale(), real.Width(), real.Height());
    }
    return scale_ > 0 ? scale_ : 1;
}

CPoint Video::LogicalPoint(int windowX, int windowY) const {
    const int k = scale_ > 0 ? scale_ : 1;
    // Rounded down, so the block left of and above the window's edge is -1, not 0.
    const auto down = [k](int v) { return v >= 0 ? v / k : -((-v + k - 1) / k); };
    return {down(windowX), down(windowY)};
}

CRect Video::RealScreenRect(const CRect& screenRect) {
    const int k = Scale();
    if (k == 1)
        return screenRect;
    std::string error;
    const CRect real = RealDesktopRect(&error);
    const CRect logical{0, 0, real.Width() / k, real.Height() / k};
    return {screenRect.left * k, screenRect.top * k,
            screenRect.right == logical.right ? real.right : screenRect.right * k,
            screenRect.bottom == logical.bottom ? real.bottom : screenRect.bottom * k};
}

bool Video::OpenWindow(const char* caption, const CRect& screenRect, bool visible,
                       std::string* error) {
    if (OpenWindowWithSurface(caption, screenRect, visible, error))
        return true;
    if (throughRenderer_ || !window_)
        return false;
    const std::string ownFramebuffer = *error;
    // A window made differently may get the driver's own framebuffer (X11, 30-bit screens).
    if (host_system::PrepareWindowWithFramebuffer(window_)) {
        CloseWindow();
        if (OpenWindowWithSurface(caption, screenRect, visible, error))
            return true;
        SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    }
    // On Wayland the window's pixels can go to the compositor in buffers of the program's own,
    // with only the drawn rectangles copied and damaged.
    std::string ownBuffers;
    if (OpenOwnBuffers(&ownBuffers))
        return true;
    // SDL settles once per start of its video whether window surfaces are its drivers' own
    // framebuffers or a renderer's streaming texture. Where the driver has no framebuffer for
    // this window (Wayland has none), SDL's video starts again with the texture allowed; it
    // uploads only the rectangles drawn, but each present draws the whole window, which costs
    // more where OpenGL runs in software.
    CloseWindow();
    if (!RestartThroughRenderer(error) ||
        !OpenWindowWithSurface(caption, screenRect, visible, error)) {
        if (*error != ownFramebuffer)
            *error =
                ownFramebuffer + "; own buffers: " + ownBuffers + "; through a renderer: " + *error;
        CloseWindow();
        return false;
    }
    return true;
}

bool Video::OpenWindowWithSurface(const char* caption, const CRect& screenRect, bool visible,
                                  std::string* error) {
    const Uint32 flags = SDL_WINDOW_BORDERLESS | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    const CRect real = RealScreenRect(screenRect);
    window_ = SDL_CreateWindow(caption ? caption : "", real.left, real.top, real.Width(),
                               real.Height(), flags);
    if (!window_) {
        *error = SdlFailure("SDL_CreateWindow");
        return false;
    }
    windowId_ = SDL_GetWindowID(window_);
    screenOrigin_ = {screenRect.left, screenRect.top};
    if (visible)
        TakeKeyboardFocus();
    // An earlier call's error is no reason for this one.
    SDL_ClearError();
    if (!Surface()) {
        *error = SdlFailure("SDL_GetWindowSurface", "the video driver has no framebuffer for it");
        return false;
    }
    host_system::WindowOpened(window_);
    return true;
}

bool Video::OpenOwnBuffers(std::string* error) {
    ownBuffers_ = WaylandSurface::Open(window_, error);
    surface_ = windowSurface_ = nullptr;
    return ownBuffers_ && Surface();
}

void Video::TakeKeyboardFocus() {
    // SDL sets the X focus itself only when it shows a window on a display without a window
    // manager; with one, the window manager has given the focus to the window clicked already.
    if (window_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS))
        SDL_SetWindowInputFocus(window_);
}

void Video::CloseWindow() {
    ownBuffers_.reset();  // before the window whose surface it uses
    if (SDL_Window* window = std::exchange(window_, nullptr)) {
        host_system::WindowClosing(window);
        SDL_DestroyWindow(window);
    }
    windowId_ = 0;
    surface_ = windowSurface_ = nullptr;
    logical_.reset();
    drawn_.clear();
}

SDL_Surface* Video::Surface() {
    if (surface_ || !window_)
        return surface_;
    windowSurface_ = ownBuffers_ ? ownBuffers_->Surface() : SDL_GetWindowSurface(window_);
    const int k = Scale();
    if (!windowSurface_ || k == 1)
        return surface_ = windowSurface_;
    // The logical picture keeps what it shows while the window keeps its size.
    const int w = windowSurface_->w / k, h = windowSurface_->h / k;
    if (logical_ && logical_->w == w && logical_->h == h &&
        logical_->format->format == windowSurface_->format->format) {
        // The new window surface shows the logical picture kept, so that what the window holds is
        // the blocks of the logical picture's pixels, as Present relies on.
        CopyAsBlocks(*logical_, {0, 0, w, h}, k, *windowSurface_);
    } else {
        // A new logical picture: the window's first paint draws all of it.
        logical_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, windowSurface_->format->BitsPerPixel,
                                                      windowSurface_->format->format));
    }
    showAll_ = true;
    return surface_ = logical_.get();
}

CRect Video::SurfaceRect() {
    const SDL_Surface* surface = Surface();
    return surface ? CRect{0, 0, surface->w, surface->h} : CRect{};
}

void Video::MarkDrawn(const CRect& rect) {
    AddToShow(drawn_, Intersect(rect, SurfaceRect()), kMaxPresentRects);
}

void Video::Present() {
    // Rectangles the compositor had no free buffer for are shown at the next chance.
    if (ownBuffers_ && ownBuffers_->Waiting() && drawn_.empty())
        ownBuffers_->Update(nullptr, 0);
    // Surface() fetches the window surface again after a size change.
    if (drawn_.empty() || !window_ || !Surface())
        return;
    std::vector<SDL_Rect> rects;
    rects.reserve(drawn_.size());
    if (surface_ && surface_ != windowSurface_ && windowSurface_) {
        const int k = Scale();
        for (const CRect& drawn : drawn_) {
            if (!showAll_ && ShowsAsBlocks(*surface_, drawn, k, *windowSurface_))
                continue;
            CopyAsBlocks(*surface_, drawn, k, *windowSurface_);
            rects.push_back(ToSdl(BlockRect(drawn, k, *surface_, *windowSurface_)));
        }
    } else {
        std::transform(drawn_.begin(), drawn_.end(), std::back_inserter(rects), ToSdl);
    }
    drawn_.clear();
    showAll_ = false;
    if (!rects.empty())
        UpdateWindowRects(rects);
}

void Video::UpdateWindowRects(const std::vector<SDL_Rect>& rects) {
    if (ownBuffers_)
        ownBuffers_->Update(rects.data(), static_cast<int>(rects.size()));
    else
        host_system::PresentRects(window_, windowSurface_, rects.data(),
                                  static_cast<int>(rects.size()));
}

const RasterFont* Video::DefaultFont(std::string* error) {
    if (!defaultFont_) {
        for (const EmbeddedFile& file : DefaultFontFiles()) {
            if (file.key == "default_font")
                defaultFont_ = RasterFont::Read(file.bytes);
        }
    }
    if (!defaultFont_)
        *error = "the default font is missing or damaged";
    return defaultFont_ ? &*defaultFont_ : nullptr;
}

}  // namespace tolvane::platform
