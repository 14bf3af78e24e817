// SDL's X11 framebuffer knows pixel formats of 8 bits a channel and 16-bit ones; a 30-bit default
// visual has no SDL format. Such screens also offer a 32-bit visual of 8 bits a channel (for
// windows with alpha): every pixel the program draws is opaque, so the window looks the same.
#include "platform/sdl/x11_visual.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace tolvane::platform {
namespace {

// The id of a TrueColor visual of that depth with 8-bit channels in the usual places, or 0.
VisualID FindEightBitVisual(Display* display, int depth) {
    XVisualInfo wanted{};
    wanted.screen = DefaultScreen(display);
    wanted.depth = depth;
    wanted.c_class = TrueColor;
    wanted.red_mask = 0xFF0000;
    wanted.green_mask = 0x00FF00;
    wanted.blue_mask = 0x0000FF;
    constexpr long kMatch = VisualScreenMask | VisualDepthMask | VisualClassMask |
                            VisualRedMaskMask | VisualGreenMaskMask | VisualBlueMaskMask;
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display, kMatch, &wanted, &count);
    const VisualID id = found && count > 0 ? found[0].visualid : 0;
    if (found)
        XFree(found);
    return id;
}

}  // namespace

bool UseEightBitVisual(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    VisualID id = FindEightBitVisual(info.info.x11.display, 24);
    if (id == 0)
        id = FindEightBitVisual(info.info.x11.display, 32);
    if (id == 0)
        return false;
    const std::string wanted = std::to_string(id);
    const char* current = SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    if (current && wanted == current)
        return false;
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, wanted.c_str());
    return true;
}

}  // namespace tolvane::platform
