// An X error answers one request; the program survives every one of them. SDL 2.26.5 wakes its own
// event wait by sending a message to its window over a second connection, which the server may
// take only after the window is gone (BadWindow); a window manager may unmap the window between a
// check and a focus request (BadMatch). Xlib's default handler would print a dump and call exit(),
// whose exit handlers shut SDL down, and SDL's window destruction can then wait on the display for
// ever. So no error reaches it. A broken connection is another matter: it ends the program at once.
#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace tolvane::platform {
namespace {

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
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

void SurviveXErrors() {
    XSetErrorHandler(IgnoreXError);
}

void EndOnLostDisplay() {
    XSetIOErrorHandler(OnLostConnection);
}

}  // namespace tolvane::platform
