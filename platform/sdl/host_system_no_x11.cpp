// What Windows and the browser do alike, having no X11 (Linux's hooks for it do these things
// there). Supports: SDL's own reason when its video cannot start. Leaves out: another window for a
// framebuffer (their drivers always give one), a display connection that can be lost, anything to
// ask of the window before it shows, waiting for the window to be viewable before taking the
// focus. Reaches into nothing of SDL's.
#include "platform/sdl/host_system.h"

namespace tolvane::platform::host_system {

bool PrepareWindowWithFramebuffer(SDL_Window*) {
    return false;
}

void EndOnLostDisplay() {}

void WindowCreated(SDL_Window*) {}

// The system gives the focus back itself.
bool MayTakeKeyboardFocus(SDL_Window*, FocusOccasion occasion) {
    return occasion == FocusOccasion::Shown;
}

// SDL's own reason names what is missing.
std::string WhereVideoWasSought() {
    return {};
}

}  // namespace tolvane::platform::host_system
