// Windows: the desktop's scale is the DPI of the primary monitor, where the program's full-screen
// window opens, over 96. SDL lists the primary monitor (the one MonitorFromPoint gives for 0,0,
// where Windows puts the primary's origin) as its display 0 and asks GetDpiForMonitor for it.
// The executable's manifest declares it DPI aware, so Windows reports the monitor's own DPI and
// real pixels instead of stretching a 96-dpi picture itself.
#include <SDL.h>

#include "platform/sdl/desktop_scale.h"

namespace tolvane::platform {

double SystemDesktopScale() {
    float diagonal = 0.0F, horizontal = 0.0F, vertical = 0.0F;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0 || !(horizontal > 0.0F))
        return 1.0;
    return static_cast<double>(horizontal) / 96.0;
}

}  // namespace tolvane::platform
