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

class PulseServer {
  public:
    explicit PulseServer(NullSink sink = NullSink::LowLatency);  // throws std::runtime_error
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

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
    std::string dir_, address_;
    pid_t pid_ = -1;
};

}  // namespace testsupport
