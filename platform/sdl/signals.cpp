// Termination signals through a pipe: the handler writes one byte, the watcher thread reads it.
#include "platform/sdl/signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tolvane::platform {
namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};
// Written by Stop to end the watcher; no signal has the number 0.
constexpr unsigned char kStopByte = 0;

// A signal handler can reach no object, so its state is global; lock-free atomics may be used in
// a handler. The request is noted at once, so that input queued behind it is not handled first.
constinit std::atomic<int> writeEnd{-1};
constinit std::atomic<bool> requested{false};
// The handlers that Stop puts back.
std::array<struct sigaction, kSignals.size()> previous{};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void OnTerminationSignal(int signal) {
    const int savedErrno = errno;
    requested = true;
    const auto byte = static_cast<unsigned char>(signal);
    // Non-blocking: with the pipe full a request is waiting already.
    [[maybe_unused]] const ssize_t written = write(writeEnd.load(), &byte, 1);
    errno = savedErrno;
}

}  // namespace

bool TerminationSignals::Pending() const {
    return watcher_.joinable() && requested;
}

bool TerminationSignals::TakeRequest() {
    return watcher_.joinable() && requested.exchange(false);
}

bool TerminationSignals::Start(std::uint32_t wakeEventType, std::string* error) {
    if (watcher_.joinable())
        return true;
    std::array<int, 2> ends{-1, -1};
    if (pipe2(ends.data(), O_CLOEXEC) != 0 || fcntl(ends[1], F_SETFL, O_NONBLOCK) != 0) {
        *error = std::string("cannot make the signal pipe: ") + std::strerror(errno);
        for (const int end : ends) {
            if (end >= 0)
                close(end);
        }
        return false;
    }
    readEnd_ = ends[0];
    writeEnd = ends[1];
    requested = false;
    watcher_ = std::thread(&TerminationSignals::Watch, this, wakeEventType);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &previous[i]);
    return true;
}

void TerminationSignals::Stop() {
    if (!watcher_.joinable())
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &previous[i], nullptr);
    [[maybe_unused]] const ssize_t written = write(writeEnd.load(), &kStopByte, 1);
    watcher_.join();
    close(writeEnd.exchange(-1));
    close(std::exchange(readEnd_, -1));
}

void TerminationSignals::Watch(std::uint32_t wakeEventType) {
    while (true) {
        unsigned char byte = kStopByte;
        const ssize_t got = read(readEnd_, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || byte == kStopByte)
            return;
        SDL_Event event{};
        event.type = wakeEventType;
        event.user.code = kWakeCode;
        SDL_PushEvent(&event);
    }
}

}  // namespace tolvane::platform
