// The SDL engine behind platform/engine.h: each call of the face on the session of its application
// object, whose parts (video, window tree, classes, timers, audio, the loops) do the work.
#include "platform/engine.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/device_context.h"
#include "platform/sdl/dispatch.h"
#include "platform/sdl/drawing.h"
#include "platform/sdl/events.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/rect_math.h"
#include "platform/sdl/session.h"

namespace tolvane::platform {
namespace {

// Turns each engine call into work on one Session held by value, so the calls here and the event
// loops see the same window tree, video, timers and posted messages. Windows are plain numbers
// with 0 for none, and the tree keeps their rectangles in surface coordinates. Drawing takes two
// steps: WindowContext fixes an origin and a clip for a window, then Fill, Picture and Text shift
// their client coordinates by that origin and draw through TargetOf, which checks the window and
// surface again each time. Many failures are recorded through Fail and returned as 0, false or an
// empty rectangle.
class SdlEngine final : public Engine {
  public:
    // The session shuts down with it.
    explicit SdlEngine(const EngineCallbacks& callbacks) : session_(callbacks) {}

    Session& GetSession() { return session_; }

    bool Start() override { return session_.Start(); }
    void Shutdown() override { session_.Shutdown(); }
    void Fail(std::string reason) override { session_.Fail(std::move(reason)); }
    const std::string& LastError() const override { return session_.lastError; }

    const char* RegisterClass(HCURSOR cursor, HICON icon) override {
        return session_.classes.Register(cursor, icon);
    }
    HCURSOR LoadCursor(UINT id) override { return session_.classes.LoadCursor(id); }
    HICON LoadIcon(UINT id) override { return session_.classes.LoadIcon(id); }

    // Returns the new window's number, or 0 after recording the reason. Parent 0 asks for the
    // top-level window; any other parent must not itself be a child, so the tree stays two levels
    // deep.
    std::uint32_t CreateWindow(std::uint32_t parent, const char* className, const char* caption,
                               DWORD style, const CRect& rect) override {
        const WindowClass* cls = session_.classes.Find(className);
        if (!cls) {
            // A null name is replaced before it is appended, because adding a null char pointer to
            // a std::string is undefined.
            Fail(std::string("CreateEx: window class not registered: ") +
                 (className ? className : "(null)"));
            return 0;
        }
        if (parent == 0)
            return CreateTopLevel(*cls, caption, style, rect);
        if (session_.tree.IsChild(parent)) {
            Fail("CreateEx: a child window cannot have children");
            return 0;
        }
        return session_.tree.Add(parent, rect, style, cls);
    }

    bool DestroyWindow(std::uint32_t window) override {
        return DestroyWindowTree(session_, window);
    }

    // Returns whether the window was visible before the call, not whether it is now: showing a
    // hidden window gives false, hiding a shown one gives true, and an unknown window gives false.
    bool ShowWindow(std::uint32_t window, bool show) override {
        WindowTree& tree = session_.tree;
        WindowRecord* record = tree.Find(window);
        if (!record || record->visible == show)
            return record && record->visible;
        const bool child = tree.IsChild(window);
        if (show) {
            record->visible = true;
            tree.Invalidate(window, tree.WindowRect(window));
            // A child has no SDL window of its own and is drawn on the shared surface, so SDL is
            // involved for the top-level window alone.
            if (!child) {
                SDL_ShowWindow(session_.video.Window());
                session_.video.TakeKeyboardFocus();
            }
        } else {
            // Taken before the flag is cleared, while the window still counts as shown. For a
            // child, this area is then repainted through the top-level window, since the child no
            // longer covers it.
            const CRect area = tree.VisibleWindowRect(window);
            record->visible = false;
            if (child)
                tree.Invalidate(tree.TopLevel(), area);
            else
                SDL_HideWindow(session_.video.Window());
        }
        return !show;
    }

    bool MoveWindow(std::uint32_t window, const CRect& rect, bool repaint) override {
        WindowTree& tree = session_.tree;
        WindowRecord* record = tree.Find(window);
        if (!record || !tree.IsChild(window)) {
            Fail("MoveWindow: only a child window can be moved");
            return false;
        }
        // The old place must be read before the rectangle is replaced. With repaint set, the
        // top-level window is asked to redraw what the child uncovered and the child to redraw
        // itself at its new place; without it, neither is invalidated.
        const CRect left = tree.VisibleWindowRect(window);
        record->rect = rect;
        if (repaint) {
            tree.Invalidate(tree.TopLevel(), left);
            tree.Invalidate(window, tree.WindowRect(window));
        }
        return true;
    }

    bool IsVisible(std::uint32_t window) const override { return session_.tree.IsVisible(window); }
    // Shifts the tree's surface rectangle to screen coordinates: with the screen origin at (100,
    // 50), a window whose left edge is 10 on the surface reports 110.
    CRect WindowRect(std::uint32_t window) const override {
        const CPoint origin = session_.video.ScreenOrigin();
        return Offset(session_.tree.WindowRect(window), origin.x, origin.y);
    }
    // Gives the size with the corner moved to zero: a client area from (10, 20) to (110, 70) on
    // the surface comes back as {0, 0, 100, 50}.
    CRect ClientRect(std::uint32_t window) const override {
        const CRect client = session_.tree.ClientRect(window);
        return {0, 0, client.Width(), client.Height()};
    }
    std::uint32_t Focus() const override { return session_.tree.focus; }
    // The false sets this apart from the message loop's own call of MoveFocus, which passes true
    // when the window manager hands over the focus.
    void SetFocus(std::uint32_t window) override { MoveFocus(session_, window, false); }

    // Queues without running a handler; the message loop takes posted messages ahead of SDL events
    // and paint requests.
    void Post(std::uint32_t window, UINT message, WPARAM wParam, LPARAM lParam) override {
        session_.posted.push_back({window, message, wParam, lParam});
    }
    // Takes the message from the innermost entry being handled, so it acts only while that entry
    // belongs to this window; otherwise nothing happens.
    void Default(std::uint32_t window) override {
        if (!session_.handling.empty() && session_.handling.back().window == window)
            DefaultProcessing(session_, window, session_.handling.back().message);
    }
    // Delivers the paint within this call, whereas the message loop gets to paints only when no
    // posted message or event is pending.
    void UpdateWindow(std::uint32_t window) override { DeliverPaint(session_, window); }
    bool SetTimer(std::uint32_t window, UINT_PTR id, UINT elapseMs) override {
        std::string error;
        if (!session_.timers.Set(window, id, elapseMs, &error)) {
            Fail(error);
            return false;
        }
        return true;
    }
    void RunMessageLoop(std::uint32_t mainWindow) override {
        // The qualified name is needed because this member hides the free function of the same
        // name.
        tolvane::platform::RunMessageLoop(session_, mainWindow);
    }
    int MessageBox(std::string_view text, std::string_view caption) override {
        return RunMessageBox(session_, text, caption);
    }

    // A context drawing at the window's client origin, clipped to its visible client area and, for
    // a paint, to the area being painted.
    HDC WindowContext(std::uint32_t window, bool paint) override {
        // Returns null for an unknown window. Otherwise the caller receives ownership of the
        // context, even for a hidden window, whose empty clip lets nothing be drawn.
        const WindowRecord* record = session_.tree.Find(window);
        if (!record)
            return nullptr;
        auto dc = std::make_unique<DeviceContext>();
        dc->window = window;
        const CRect client = session_.tree.ClientRect(window);
        dc->origin = {client.left, client.top};
        dc->clip =
            session_.tree.IsVisible(window) ? session_.tree.VisibleClientRect(window) : CRect{};
        if (paint) {
            // The invalid area is kept in client coordinates, so it is shifted to the surface
            // first: {0, 0, 50, 30} in a client area at (10, 20) becomes {10, 20, 60, 50}. It has
            // to be read before Validate marks the window as painted.
            dc->clip = Intersect(dc->clip, Offset(record->invalid, client.left, client.top));
            session_.tree.Validate(window);
        }
        return dc.release();
    }

    void Fill(const DeviceContext& dc, const CRect& rect, COLORREF color) override {
        if (const std::optional<DrawTarget> target = TargetOf(dc))
            FillRect(*target, Offset(rect, dc.origin.x, dc.origin.y), color);
    }
    bool Picture(const DeviceContext& dc, HBITMAP bitmap, const CRect& source, CPoint at) override {
        const std::optional<DrawTarget> target = TargetOf(dc);
        if (!target || !bitmap || !bitmap->decoded)
            return false;
        SDL_Surface* pixels = bitmap->In(target->canvas.surface->format);
        if (!pixels)
            return false;
        // Only the destination moves by the origin; source stays in the bitmap's own coordinates.
        BlitSurface(*target, pixels, source, {dc.origin.x + at.x, dc.origin.y + at.y});
        return true;
    }
    bool Text(const DeviceContext& dc, std::string_view text, CPoint at) override {
        const std::optional<DrawTarget> target = TargetOf(dc);
        if (!target)
            return false;
        std::string error;
        const RasterFont* font = session_.video.DefaultFont(&error);
        // A font that cannot be had is recorded as an error, while a missing target above just
        // returns false.
        if (!font) {
            Fail(error);
            return false;
        }
        DrawText(*target, *font, text, {dc.origin.x + at.x, dc.origin.y + at.y}, dc.textAlign,
                 dc.textColor, dc.backColor);
        return true;
    }

    BOOL PlaySound(const void* sound, UINT flags) override {
        bool played = false;
        if (sound && (flags & SND_MEMORY) != 0) {
            // Sounds are the program's resources, whose sizes the resource table knows; other
            // memory is no sound.
            const auto size = session_.resources.SizeAt(sound);
            played =
                size && session_.audio.PlayWave({static_cast<const std::uint8_t*>(sound), *size});
        }
        // Reached on every path, so the observer also hears of sounds that were refused or failed
        // to play.
        return Report(SoundCall::Kind::PlaySound, flags, played);
    }
    BOOL Beep(UINT type) override {
        return Report(SoundCall::Kind::Beep, type, session_.audio.PlayAlert());
    }

    HRSRC FindResource(std::string_view type, std::int32_t id) override {
        return session_.resources.Find(type, id);
    }
    CRect DesktopRect() override {
        if (!session_.RequireStarted())
            return {};
        std::string error;
        const CRect desktop = session_.video.DesktopRect(&error);
        // An empty rectangle is how the video part signals failure; its error text is then
        // recorded.
        if (!IsEmpty(desktop))
            return desktop;
        Fail(error);
        return {};
    }

    void SetLeastScreen(int width, int height) override {
        // Each side is raised to at least 1, so (0, -5) becomes (1, 1).
        session_.video.SetLeastScreen({std::max(1, width), std::max(1, height)});
    }

  private:
    // Checks come first, so a refused call opens nothing, and the tree gets its record only once
    // the SDL window is open.
    std::uint32_t CreateTopLevel(const WindowClass& cls, const char* caption, DWORD style,
                                 const CRect& screenRect) {
        if (session_.tree.TopLevel() != 0) {
            Fail("CreateEx: only one top-level window is supported");
            return 0;
        }
        if (!session_.RequireStarted())
            return 0;
        if (screenRect.Width() <= 0 || screenRect.Height() <= 0) {
            Fail("CreateEx: a top-level window needs a positive size");
            return 0;
        }
        std::string error;
        if (!session_.video.OpenWindow(caption, screenRect, (style & WS_VISIBLE) != 0, &error)) {
            Fail(error);
            return 0;
        }
        // The icon is optional: if no image or surface can be made, creation goes on without it.
        // SDL copies the icon's pixels, so the surface may be freed at the end of the block.
        if (cls.icon) {
            if (const IconImage* image = PickIconImage(cls.icon->file, kPictureSize)) {
                if (const SurfacePtr surface = SurfaceFromImage(*image))
                    SDL_SetWindowIcon(session_.video.Window(), surface.get());
            }
        }
        // The tree works from the surface's corner, so the screen position is dropped: {100, 50,
        // 740, 530} is stored as {0, 0, 640, 480}.
        const std::uint32_t window =
            session_.tree.Add(0, {0, 0, screenRect.Width(), screenRect.Height()}, style, &cls);
        // The scale is read after OpenWindow and passed on before the class's cursor is shown.
        session_.classes.SetScale(session_.video.Scale());
        session_.classes.ShowCursorOf(&cls);
        return window;
    }

    // Where a window context may draw now: nothing once its window is gone or without a surface.
    std::optional<DrawTarget> TargetOf(const DeviceContext& dc) {
        // The context holds a window number, not a pointer, so one that outlives its window is
        // noticed here. Its clip stays as it was when the context was made.
        if (!session_.tree.Find(dc.window) || !session_.video.Surface())
            return std::nullopt;
        return session_.WindowTarget(dc.clip);
    }

    BOOL Report(SoundCall::Kind kind, UINT flags, bool played) {
        const BOOL result = played ? TRUE : FALSE;
        if (session_.soundObserver)
            session_.soundObserver({kind, flags, result});
        return result;
    }

    Session session_;
};

}  // namespace

std::unique_ptr<Engine> MakeEngine(const EngineCallbacks& callbacks) {
    return std::make_unique<SdlEngine>(callbacks);
}

// The cast is unchecked: engine must come from MakeEngine, and the reference is valid only as long
// as that engine lives.
Session& SessionOf(Engine& engine) {
    return static_cast<SdlEngine&>(engine).GetSession();
}

}  // namespace tolvane::platform
