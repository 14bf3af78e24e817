// SDL video: the subsystem, the borderless window, its surface and the presenting of drawn
// rectangles with SDL_UpdateWindowSurfaceRects (never the whole screen for a small change). At a
// scale above 1 each drawn logical rectangle is shown as the window's rectangle of its blocks.
#include "platform/sdl/video.h"

#include <utility>
#include <vector>

#include "platform/sdl/block_scaling.h"
#include "platform/sdl/rect_math.h"
#include "tolvane_default_font.h"

namespace tolvane::platform {
namespace {

// The call and SDL's reason, or the given one where SDL gives none (SDL_GetWindowSurface on a
// driver without a framebuffer of its own, for one).
std::string SdlFailure(const char* call, const char* unexplained = "SDL gave no reason") {
    const char* reason = SDL_GetError();
    return std::string(call) + ": " + (*reason ? reason : unexplained);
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
    if (!host_system::PrepareVideoStart(error))
        return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = SdlFailure("SDL_Init(video)") + host_system::WhereVideoWasSought();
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
    // The OpenGL ES 2 renderer first, then SDL's own order: where only OpenGL ES is installed
    // (the console's EGL), SDL 2.26.5's OpenGL renderer starts on it but copies no texture, and
    // the screen stays black.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "opengles2");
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
    primary_.reset();
    if (std::exchange(started_, false))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

CRect Video::RealDesktopRect(std::string* error) const {
    // SDL lists the primary monitor first (RandR's primary under X, the system's on Windows); the
    // window opens on it, at its origin, which need not be the screen's.
    SDL_Rect bounds;
    if (primary_) {
        bounds = *primary_;
    } else if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        *error = SdlFailure("SDL_GetDisplayBounds");
        return {};
    }
    return RectAt(bounds.x, bounds.y, bounds.w, bounds.h);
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
        const ScaleRule rule = ChosenScaleRule();
        // The desktop's scale is asked only where the rule follows it (on X11 it costs a
        // connection of its own).
        const double desktop =
            rule.kind == ScaleRule::Kind::Desktop ? host_system::DesktopScale() : 1.0;
        scale_ = RuleScale(rule, desktop, real.Width(), real.Height(), least_);
    }
    return scale_ > 0 ? scale_ : 1;
}

void Video::SetLeastScreen(LeastScreen least) {
    least_ = least;
    if (!window_)
        scale_ = 0;
}

bool Video::FollowScreen(const SDL_Rect& primary) {
    std::string error;
    const CRect before = RealDesktopRect(&error);
    const CRect now = RectAt(primary.x, primary.y, primary.w, primary.h);
    if (!window_ || primary.w <= 0 || primary.h <= 0 || now == before)
        return false;
    primary_ = primary;
    scale_ = 0;
    SDL_SetWindowPosition(window_, primary.x, primary.y);
    SDL_SetWindowSize(window_, primary.w, primary.h);
    SurfaceChanged();
    return true;
}

CPoint Video::LogicalPoint(int windowX, int windowY) const {
    const int k = scale_ > 0 ? scale_ : 1;
    // Rounded down, so the block left of and above the window's edge is -1, not 0.
    const auto down = [k](int v) { return v >= 0 ? v / k : -((-v + k - 1) / k); };
    return {down(windowX), down(windowY)};
}

CRect Video::RealScreenRect(const CRect& screenRect) {
    const int k = Scale();
    std::string error;
    const CRect real = RealDesktopRect(&error);
    const CRect logical = DesktopRect(&error);
    return {real.left + screenRect.left * k, real.top + screenRect.top * k,
            screenRect.right == logical.right ? real.right : real.left + screenRect.right * k,
            screenRect.bottom == logical.bottom ? real.bottom : real.top + screenRect.bottom * k};
}

bool Video::OpenWindow(const char* caption, const CRect& screenRect, bool visible,
                       std::string* error) {
    if (OpenWindowWithSurface(caption, screenRect, visible, error))
        return true;
    // Out of memory: every other way needs more of it, and OpenGL's libraries would fill
    // standard error on their way to the same end.
    if (throughRenderer_ || !window_ || error->find("Out of memory") != std::string::npos)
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
    ownBuffers_ = WaylandSurface::Open(window_, &ownBuffers);
    SurfaceChanged();
    if (ownBuffers_ && Surface())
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
    const CRect real = RealScreenRect(screenRect);
    // Made hidden: what window managers read at the first map is set before it.
    window_ = SDL_CreateWindow(caption ? caption : "", real.left, real.top, real.Width(),
                               real.Height(), SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window_) {
        *error = SdlFailure("SDL_CreateWindow");
        return false;
    }
    screenOrigin_ = {screenRect.left, screenRect.top};
    host_system::WindowCreated(window_);
    if (visible) {
        SDL_ShowWindow(window_);
        TakeKeyboardFocus(host_system::FocusOccasion::Shown);
    }
    // An earlier call's error is no reason for this one.
    SDL_ClearError();
    if (!Surface()) {
        *error = SdlFailure("SDL_GetWindowSurface", "the video driver has no framebuffer for it");
        return false;
    }
    host_system::WindowOpened(window_);
    return true;
}

void Video::TakeKeyboardFocus(host_system::FocusOccasion occasion) {
    // SDL sets the X focus itself only when it shows a window on a display without a window
    // manager; with one, the window manager gives the focus, in its own time.
    if (window_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) &&
        host_system::MayTakeKeyboardFocus(window_, occasion))
        SDL_SetWindowInputFocus(window_);
}

void Video::CloseWindow() {
    ownBuffers_.reset();  // before the window whose surface it uses
    if (SDL_Window* window = std::exchange(window_, nullptr)) {
        host_system::WindowClosing(window);
        SDL_DestroyWindow(window);
    }
    canvas_.surface = nullptr;
    canvas_.drawn.clear();
    canvas_.band.reset();
}

SDL_Surface* Video::Surface() {
    if (canvas_.surface || !window_)
        return canvas_.surface;
    canvas_.surface = ownBuffers_ ? ownBuffers_->Surface() : SDL_GetWindowSurface(window_);
    canvas_.scale = Scale();
    // Nothing drawn on a new surface has been shown yet, whatever its pixels are.
    canvas_.showAll = true;
    return canvas_.surface;
}

CRect Video::SurfaceRect() {
    Surface();
    return canvas_.LogicalRect();
}

void Video::Present() {
    // Rectangles the compositor had no free buffer for are shown at the next chance.
    if (ownBuffers_ && ownBuffers_->Waiting() && canvas_.drawn.empty())
        ownBuffers_->Update(nullptr, 0);
    // Surface() fetches the window surface again after a size change.
    if (canvas_.drawn.empty() || !window_ || !Surface())
        return;
    std::vector<SDL_Rect> rects;
    rects.reserve(canvas_.drawn.size());
    for (const CRect& drawn : canvas_.drawn) {
        // Rectangles drawn on a surface since replaced may reach beyond this one.
        const CRect shown = BlockRect(drawn, canvas_.scale, *canvas_.surface);
        if (!IsEmpty(shown))
            rects.push_back({shown.left, shown.top, shown.Width(), shown.Height()});
    }
    canvas_.drawn.clear();
    canvas_.showAll = false;
    if (rects.empty())
        return;
    if (ownBuffers_)
        ownBuffers_->Update(rects.data(), static_cast<int>(rects.size()));
    else
        host_system::PresentRects(window_, canvas_.surface, rects.data(),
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
