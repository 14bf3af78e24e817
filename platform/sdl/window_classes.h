// Registered window classes with their cursors and icons, and the cursor and icon objects
// decoded from the program's .CUR and .ICO resources (one shared object per id).
#pragma once

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/icon_file.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/types.h"

namespace tolvane::platform {

struct Cursor {
    IconImage image;
    CursorPtr sdlCursor;  // created on first use; stays null where SDL has no cursors
    bool sdlCursorTried = false;
};

struct Icon {
    IconFile file;
};

struct WindowClass {
    std::string name;
    HCURSOR cursor = nullptr;
    HICON icon = nullptr;
};

// The size at which a cursor, and the window's icon, is picked from its file's pictures.
inline constexpr int kPictureSize = 32;

// An ARGB8888 surface holding a copy of the image's pixels, each as a k x k block.
SurfacePtr SurfaceFromImage(const IconImage& image, int k = 1);

class WindowClasses {
  public:
    const char* Register(HCURSOR cursor, HICON icon);
    const WindowClass* Find(const char* name) const;

    HCURSOR LoadCursor(UINT id);
    HICON LoadIcon(UINT id);

    // The presentation's scale (video.h), handed in when the window opens: cursors made from then
    // on have their picture and hot spot enlarged by it.
    void SetScale(int scale) { scale_ = scale; }
    // Shows the class's cursor (or SDL's default for none); a no-op where SDL has no cursors.
    void ShowCursorOf(const WindowClass* windowClass);
    // Frees the SDL cursors; call before the video subsystem stops.
    void ReleaseSdlObjects();

  private:
    std::deque<WindowClass> classes_;
    std::map<UINT, std::unique_ptr<Cursor>> cursors_;
    std::map<UINT, std::unique_ptr<Icon>> icons_;
    std::optional<HCURSOR> shown_;  // empty until a cursor is first shown
    int scale_ = 1;
};

}  // namespace tolvane::platform
