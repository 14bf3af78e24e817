// Starts weston with --backend=x11-backend.so in a fresh runtime folder and waits for its socket.
#include "tests/support/nested_weston.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/child_stop.h"

namespace testsupport {
namespace {

constexpr std::chrono::milliseconds kStopGrace{5000};
constexpr std::chrono::seconds kStartLimit{20};

}  // namespace

NestedWeston::NestedWeston(const std::string& xDisplay, int width, int height, WestonShell shell) {
    // mkdtemp writes a unique name over the six X's in place and makes the folder for its owner
    // alone, as a runtime folder has to be.
    std::string folder = (std::filesystem::temp_directory_path() / "tolvane-weston-XXXXXX");
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("mkdtemp failed");
    runtimeDir_ = folder;
    const std::string log = runtimeDir_ + "/weston.log";
    const std::string size[] = {"--width=" + std::to_string(width),
                                "--height=" + std::to_string(height)};
    const std::string socket = std::string("--socket=") + kSocket;
    const char* shellModule =
        shell == WestonShell::Kiosk ? "--shell=kiosk-shell.so" : "--shell=desktop-shell.so";
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        setenv("DISPLAY", xDisplay.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        execlp("weston", "weston", "--backend=x11-backend.so", shellModule, "--use-pixman",
               "--idle-time=0", socket.c_str(), size[0].c_str(), size[1].c_str(),
               static_cast<char*>(nullptr));
        // Reached when exec fails. _exit ends the forked copy without running the test program's
        // exit handlers or flushing its buffers a second time; the loop below then sees the child
        // end.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    const std::filesystem::path listening = std::filesystem::path(runtimeDir_) / kSocket;
    while (pid_ > 0 && !std::filesystem::exists(listening) &&
           std::chrono::steady_clock::now() < deadline) {
        // Once reaped, the pid may go to another process, so -1 keeps later signals from it and
        // ends the loop before the deadline.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_)
            pid_ = -1;  // it ended of its own
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The destructor does not run when a constructor throws, so child and folder are cleared up
    // here, and the log is read before its folder goes.
    if (pid_ <= 0 || !std::filesystem::exists(listening)) {
        const std::string written = Log();
        StopChild(pid_, kStopGrace);
        pid_ = -1;
        std::filesystem::remove_all(runtimeDir_);
        throw std::runtime_error("weston did not start (is the weston package installed?): " +
                                 written);
    }
}

NestedWeston::~NestedWeston() {
    // A stopped process does not act on SIGTERM until it is continued; without this, StopChild
    // would wait out all 5 s and then kill it.
    Continue();
    StopChild(pid_, kStopGrace);
    // Given an error code, remove_all reports a filesystem error without throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDir_, ignored);
}

std::string NestedWeston::Log() const {
    std::ifstream in(runtimeDir_ + "/weston.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void NestedWeston::Stop() {
    if (pid_ > 0 && !stopped_ && kill(pid_, SIGSTOP) == 0)
        stopped_ = true;
}

void NestedWeston::Continue() {
    if (pid_ > 0 && stopped_ && kill(pid_, SIGCONT) == 0)
        stopped_ = false;
}

void NestedWeston::Kill() {
    if (pid_ <= 0)
        return;
    // SIGKILL also ends a stopped process, so no Continue is needed first. The folder stays until
    // the destructor, so the log can still be read.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    stopped_ = false;
}

}  // namespace testsupport
