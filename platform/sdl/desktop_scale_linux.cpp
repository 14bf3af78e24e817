// Linux's desktop scale, the host_system function too long to join host_system_linux.cpp: on X11
// it is the Xft.dpi resource, the one desktops set for their X programs, else GDK_SCALE when it
// holds a whole number. Elsewhere (SDL's Wayland driver, whose SDL 2.26 hands its windows the
// output scale only through OpenGL and Vulkan drawables) it is 1.
#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/host_system.h"
#if TOLVANE_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif

namespace tolvane::platform::host_system {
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

#if TOLVANE_HAVE_X11
// Xft.dpi of the screen's resource database (the root window's RESOURCE_MANAGER, which Xlib reads
// when it connects), read through a short connection of its own: SDL keeps its own to itself. 0
// where the database has none, -1 where the connection failed.
double XftDpi() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        // SDL's own connection works, so this one failed for lack of a resource (descriptors,
        // memory): the board comes at scale 1, and the user is told why.
        std::fputs(
            "tolvane: cannot read the desktop's scale (a second connection to the display "
            "failed); showing the board at scale 1\n",
            stderr);
        return -1.0;
    }
    double dpi = 0.0;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
                dpi = PositiveNumber(value.addr, false);
            XrmDestroyDatabase(database);
        }
    }
    XCloseDisplay(display);
    return dpi;
}
#else
double XftDpi() {
    return 0.0;
}
#endif

}  // namespace

double DesktopScale() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return 1.0;
    if (const double dpi = XftDpi(); dpi != 0.0)
        return dpi > 0.0 ? dpi / kBaseDpi : 1.0;
    const double gdkScale = PositiveNumber(SDL_getenv("GDK_SCALE"), true);
    return gdkScale > 0.0 ? gdkScale : 1.0;
}

}  // namespace tolvane::platform::host_system
