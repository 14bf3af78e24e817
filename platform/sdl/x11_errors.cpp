// SDL 2.26 wakes its own event wait by sending a message to its window over a second X
// connection, also from inside the wait while it reads input. The X server may take such a
// message only after the same input has made the program destroy the window; it then answers
// BadWindow, which Xlib's default handler turns into exit(1) while SDL closes that connection.
// Nothing else in the program sends X events, so those answers are ignored.
// A broken connection is another matter: Xlib's default then calls exit(1), whose destructors shut
// SDL down, and SDL's window destruction waits on the dead connection for ever.
#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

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

constinit std::atomic_flag displayLost;  // clear

// Any thread may get here: the main thread reading input, or SDL's timer thread flushing a wake-up
// through its second connection, both at once. Only the first one speaks and ends the process;
// the others wait for that. Xlib may be anywhere inside itself, so only sigaction, write and _exit
// are used.
[[noreturn]] int OnLostConnection(Display*) {
    if (!displayLost.test_and_set()) {
        // Standard error may be a pipe nobody reads any more; the status must still be 1.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, nullptr);
        static constexpr char kLine[] = "tolvane: lost the connection to the display\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
        _exit(1);
    }
    for (;;)
        pause();
}

}  // namespace

void TolerateLateWakeUps() {
    const XErrorHandler previous = XSetErrorHandler(OnXError);
    if (previous != OnXError)
        chainedHandler = previous;
}

void EndOnLostDisplay() {
    XSetIOErrorHandler(OnLostConnection);
}

}  // namespace tolvane::platform
