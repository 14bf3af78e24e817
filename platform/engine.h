// The one door between the face (platform/*.h, the framework the program calls) and an engine
// (platform/sdl/, the work on SDL2). The face includes this header and types.h from the engine's
// side and nothing else; the engine includes nothing of the face but these two.
//
// An abstract class rather than a table of functions: the engine's state belongs to one
// application object and must go with it (tests run several one after the other), so the face
// holds one Engine and destroys it; a table would hand that state back into every call.
//
// An engine must support: one top-level window and child rectangles in it, addressed by handle;
// drawing in board pixels (fill, picture, text) that it shows after each piece of work; timers
// whose ticks arrive as WM_TIMER, at most one waiting; the message loop and a modal message box;
// a WAVE from memory and the alert beep, played to their end; the program's resource bytes; the
// desktop's logical size, at a whole-pixel scale that leaves it at least the size the face hands
// down. It may leave out: sound (return false at once), cursors and icons (accept them and show
// nothing), more than one top-level window, moving or resizing the top-level window.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace tolvane::platform {

// The two calls up, which the face installs when it makes the engine.
struct EngineCallbacks {
    // Hands a message to the window's object; false when it has no handler (default processing).
    bool (*deliver)(std::uint32_t window, UINT message, WPARAM wParam, LPARAM lParam) = nullptr;
    // The window had its last message and left the engine; its object may go too.
    void (*afterDestroy)(std::uint32_t window) = nullptr;
};

// The state of a drawing context (HDC). A window context draws at origin, clipped to clip (both
// in the top-level window's board pixels); the face derives its memory context from it.
struct DeviceContext {
    virtual ~DeviceContext() = default;
    std::uint32_t window = 0;  // 0 for a memory context
    CPoint origin;
    CRect clip;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backColor = RGB(255, 255, 255);
    UINT textAlign = TA_LEFT | TA_TOP;
};

// A resource the program's lookup gave (HRSRC), and its bytes (HGLOBAL).
struct ResourceMemory {
    std::span<const std::uint8_t> bytes;
};
struct ResourceView {
    std::string type;
    std::int32_t id = 0;
    ResourceMemory memory;
};

class Engine {
  public:
    virtual ~Engine() = default;

    // The display, timers and signals; false with the reason in LastError.
    virtual bool Start() = 0;
    // Destroys the windows still open (with their messages), then stops what Start started.
    virtual void Shutdown() = 0;
    virtual void Fail(std::string reason) = 0;
    virtual const std::string& LastError() const = 0;

    // Window classes with their cursor and icon (null where the resource is missing).
    virtual const char* RegisterClass(HCURSOR cursor, HICON icon) = 0;
    virtual HCURSOR LoadCursor(UINT id) = 0;
    virtual HICON LoadIcon(UINT id) = 0;

    // Windows by handle. parent 0 makes the top-level window at rect on the screen, else a child
    // at rect in the parent's client area; 0 on failure, with the reason recorded.
    virtual std::uint32_t CreateWindow(std::uint32_t parent, const char* className,
                                       const char* caption, DWORD style, const CRect& rect) = 0;
    virtual bool DestroyWindow(std::uint32_t window) = 0;
    virtual bool ShowWindow(std::uint32_t window, bool show) = 0;  // true when it was visible
    virtual bool MoveWindow(std::uint32_t window, const CRect& rect, bool repaint) = 0;
    virtual bool IsVisible(std::uint32_t window) const = 0;
    virtual CRect WindowRect(std::uint32_t window) const = 0;  // screen coordinates
    virtual CRect ClientRect(std::uint32_t window) const = 0;  // (0, 0) to its size
    virtual std::uint32_t Focus() const = 0;
    virtual void SetFocus(std::uint32_t window) = 0;

    // Messages and loops.
    virtual void Post(std::uint32_t window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The default processing of the message window is handling now, if it is.
    virtual void Default(std::uint32_t window) = 0;
    virtual void UpdateWindow(std::uint32_t window) = 0;
    virtual bool SetTimer(std::uint32_t window, UINT_PTR id, UINT elapseMs) = 0;
    virtual void RunMessageLoop(std::uint32_t mainWindow) = 0;
    virtual int MessageBox(std::string_view text, std::string_view caption) = 0;

    // Drawing in board pixels. A window context, whole or, for a paint, of the area the paint
    // covers (which is then marked as painted); owned by the caller. Null without the window.
    virtual HDC WindowContext(std::uint32_t window, bool paint) = 0;
    virtual void Fill(const DeviceContext& dc, const CRect& rect, COLORREF color) = 0;
    virtual bool Picture(const DeviceContext& dc, HBITMAP bitmap, const CRect& source,
                         CPoint at) = 0;
    virtual bool Text(const DeviceContext& dc, std::string_view text, CPoint at) = 0;

    // Sound: sndPlaySound's and MessageBeep's whole behaviour (both report to a test observer).
    virtual BOOL PlaySound(const void* sound, UINT flags) = 0;
    virtual BOOL Beep(UINT type) = 0;

    // Resources and the desktop.
    virtual HRSRC FindResource(std::string_view type, std::int32_t id) = 0;
    // The desktop in board pixels; empty with the reason recorded when there is none.
    virtual CRect DesktopRect() = 0;
    // The least desktop, in board pixels, the program needs: the desktop's scale is reduced until
    // the desktop holds it. Nothing is reduced until the face hands it down (before its first
    // window; after that, the next start uses it).
    virtual void SetLeastScreen(int width, int height) = 0;
};

// The engine of this build for one application object.
std::unique_ptr<Engine> MakeEngine(const EngineCallbacks& callbacks);

// Calls without an application object: bitmaps (the "BITMAP" resource id, null when missing;
// owned by the caller), the program's resource bytes (a plain function, set before any constructor
// runs), the installer's running-copy mark, the start-up failure line.
HBITMAP LoadBitmap(UINT id);
void FreeBitmap(HBITMAP bitmap);
void SetResourceLookup(ResourceLookup lookup);
void MarkProgramRunning();
void ReportStartupFailure(const char* line);

}  // namespace tolvane::platform

// What the engine reports to a test observer (tests/seam/testing.h) of each sound and box.
struct SoundCall {
    enum class Kind { PlaySound, Beep };
    Kind kind;
    UINT flags;  // sndPlaySound's flags, or MessageBeep's type
    BOOL result;
};
struct MessageBoxView {
    std::string_view caption;
    std::string_view text;
    CRect box;       // screen coordinates
    CRect okButton;  // screen coordinates
};
