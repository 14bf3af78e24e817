// The browser: the page sizes the board's canvas itself, so the program draws at scale 1.
#include "platform/sdl/desktop_scale.h"

namespace tolvane::platform {

double SystemDesktopScale() {
    return 1.0;
}

}  // namespace tolvane::platform
