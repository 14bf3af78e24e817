// A private PulseAudio server for tests, started and stopped by this object: one null sink and a
// socket in a temporary folder, nothing of the user's own sound setup. Its playback streams are
// read back with pactl.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

enum class NullSink {
    // Renders at most 50 ms ahead, so a new stream is heard at once, as on a sound card.
    LowLatency,
    // PulseAudio's default null sink: while idle it renders 2 s of silence ahead, which a new
    // stream then waits behind.
    Default,
};

enum class Launch {
    Now,
    Later,  // the address is chosen now, the server starts with Start
};

class PulseServer {
  public:
    // Throws std::runtime_error when the server cannot start.
    explicit PulseServer(NullSink sink = NullSink::LowLatency, Launch launch = Launch::Now);
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // Starts the server of Launch::Later and waits until pactl reaches it; throws
    // std::runtime_error when it does not start.
    void Start();
    // Stops the server with SIGSTOP, as a hung or swapped-out daemon is, or lets it go on.
    // Its clients' connections stay open; the destructor lets it go on before ending it.
    void Stop();
    void Continue();

    // The value for PULSE_SERVER.
    const std::string& Address() const { return address_; }
    // How many playback streams (sink inputs) the process has open now; -1 when pactl failed.
    int StreamsOf(pid_t process) const;
    // What pactl printed for the sink inputs, for failure messages.
    std::string SinkInputs() const;
    // Suspends the null sink (or resumes it): suspended, it takes nothing more of its streams,
    // as a sound device that has stopped. False when pactl failed.
    bool SuspendSink(bool suspend) const;

  private:
    std::string dir_, address_, sinkModule_;
    pid_t pid_ = -1;
    bool stopped_ = false;
};

}  // namespace testsupport
