// SDL 2.26 wakes its own event wait by sending a message to its window over a second X
// connection, also from inside the wait while it reads input. The X server may take such a
// message only after the same input has made the program destroy the window; it then answers
// BadWindow, which Xlib's default handler turns into exit(1) while SDL closes that connection.
// Nothing else in the program sends X events, so those answers are ignored.
#include "platform/internal/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace tolvane::platform {
namespace {

// Xlib keeps its error handler as a plain function pointer, so the one it chains to is kept the
// same way.
constinit XErrorHandler chainedHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (error->request_code == X_SendEvent && error->error_code == BadWindow)
        return 0;
    return chainedHandler ? chainedHandler(display, error) : 0;
}

}  // namespace

void TolerateLateWakeUps() {
    const XErrorHandler previous = XSetErrorHandler(OnXError);
    if (previous != OnXError)
        chainedHandler = previous;
}

}  // namespace tolvane::platform
