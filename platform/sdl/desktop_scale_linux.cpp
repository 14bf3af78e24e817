// Linux: on X11 the desktop's scale is its Xft.dpi resource, the one desktops set for their X
// programs, else GDK_SCALE when it holds a whole number. Elsewhere (SDL's Wayland driver, whose
// SDL 2.26 hands its windows the output scale only through OpenGL and Vulkan drawables) it is 1.
#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/desktop_scale.h"
#if TOLVANE_HAVE_X11
#include "platform/sdl/x11_resources.h"
#endif

namespace tolvane::platform {
namespace {

constexpr double kBaseDpi = 96.0;

// The positive number the text holds and nothing else (a whole number only where asked), else 0.
double PositiveNumber(const char* text, bool wholeOnly) {
    if (!text || !*text)
        return 0.0;
    char* end = nullptr;
    errno = 0;
    const double value =
        wholeOnly ? static_cast<double>(std::strtol(text, &end, 10)) : std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    return errno == 0 && end && *end == '\0' && value > 0.0 ? value : 0.0;
}

double XftDpi() {
#if TOLVANE_HAVE_X11
    return PositiveNumber(XftDpiResource().c_str(), false);
#else
    return 0.0;
#endif
}

}  // namespace

double SystemDesktopScale() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return 1.0;
    if (const double dpi = XftDpi(); dpi > 0.0)
        return dpi / kBaseDpi;
    if (const double gdkScale = PositiveNumber(SDL_getenv("GDK_SCALE"), true); gdkScale > 0.0)
        return gdkScale;
    return 1.0;
}

}  // namespace tolvane::platform
