// weston nested in an X server through its x11 backend, for tests of Wayland clients: one output
// at the X screen's top-left corner, the kiosk shell (each window gets the whole output) or the
// desktop shell (windows float at their own size), and the pixman renderer, so what its clients
// show can be read back from the X screen. Its socket, lock and log live in a runtime folder of its
// own; the destructor stops it and removes the folder.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

enum class WestonShell { Kiosk, Desktop };

class NestedWeston {
  public:
    // Starts weston on the X display with an output of the given size and waits until it listens;
    // throws std::runtime_error when it does not within 20 s.
    NestedWeston(const std::string& xDisplay, int width, int height,
                 WestonShell shell = WestonShell::Kiosk);
    ~NestedWeston();
    NestedWeston(const NestedWeston&) = delete;
    NestedWeston& operator=(const NestedWeston&) = delete;

    // What a client needs to reach this compositor and no X server: XDG_RUNTIME_DIR and
    // WAYLAND_DISPLAY, with DISPLAY to be removed.
    const std::string& RuntimeDir() const { return runtimeDir_; }
    static constexpr const char* kSocket = "tolvane-test";
    pid_t Pid() const { return pid_; }
    // What weston wrote, for failure messages.
    std::string Log() const;

    // Stops it with SIGSTOP, as a hung compositor is, or lets it go on.
    void Stop();
    void Continue();
    // Ends it as a crash would (SIGKILL); returns once it has exited.
    void Kill();

  private:
    std::string runtimeDir_;
    pid_t pid_ = -1;
    bool stopped_ = false;
};

}  // namespace testsupport
