// The screen's resource database is the root window's RESOURCE_MANAGER property, which Xlib reads
// when it connects.
#include "platform/sdl/x11_resources.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>
#include <future>

namespace tolvane::platform {
namespace {

// Reads the Xft.dpi text over a short connection, either ahead of time on a second thread or at
// the moment it is asked for. The early read waits in this future; XftDpiResource takes its
// result, waiting if need be, and leaves the future invalid, so a later call reads afresh.
std::future<std::string> started;

std::string ReadXftDpi() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    std::string text;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            // The value points into the database, so it is copied into text before the database is
            // destroyed.
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
                text = value.addr;
            XrmDestroyDatabase(database);
        }
    }
    XCloseDisplay(display);
    return text;
}

}  // namespace

void StartReadingXftDpi() {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // SDL_VIDEODRIVER may be a list: "wayland,x11" still lets the read start, "wayland" alone does
    // not.
    if (started.valid() || !display || !*display || (driver && !std::strstr(driver, "x11")) ||
        !XInitThreads())
        return;
    started = std::async(std::launch::async, ReadXftDpi);
}

std::string XftDpiResource() {
    return started.valid() ? started.get() : ReadXftDpi();
}

}  // namespace tolvane::platform
