// SIGTERM, SIGINT and SIGHUP as requests to close the program the way Exit does (POSIX systems;
// on Windows and in the browser, signals_none.cpp catches nothing).
#pragma once

#include <cstdint>
#include <string>
#include <thread>

namespace tolvane::platform {

// The handler only notes the request in an atomic flag and writes the signal's number to a pipe,
// which is about all a signal handler may safely do; a thread of its own reads the pipe and
// queues an event, which wakes the wait of whichever loop runs, whichever thread the signal
// interrupted.
class TerminationSignals {
  public:
    TerminationSignals() = default;
    ~TerminationSignals() { Stop(); }
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Catches the signals until Stop; each one queues an SDL event of wakeEventType with the code
    // kWakeCode. False with the reason in *error when it cannot.
    bool Start(std::uint32_t wakeEventType, std::string* error);
    // Puts the previous handlers back.
    void Stop();

    // A signal has arrived since Start and its close request has not been taken yet.
    bool Pending() const;
    bool TakeRequest();

    static constexpr std::int32_t kWakeCode = 2;

  private:
    void Watch(std::uint32_t wakeEventType);

    std::thread watcher_;
    int readEnd_ = -1;
};

}  // namespace tolvane::platform
