// The audio output: a device opened for sounds and closed again once none has been asked for a
// while, since an open device streams silence that a desktop's sound server pays for. Sounds are
// queued to it and waited for until heard. Without a device every call returns false at once, and
// so does every call while the device stands still after a sound given up (see PlayWave).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

namespace tolvane::platform {

class Audio {
  public:
    // How long the device stays open after the last sound: the darts of one turn share it, and
    // an idle scorer holds none.
    static constexpr Uint64 kIdleCloseMs = 5000;
    // How long the device may take nothing of a sound before the sound is given up. Some sound
    // servers start a new stream only after the silence they had already rendered (PulseAudio's
    // null sink: up to 2 s), and the program must not freeze that long; a busy machine that
    // plays late still gets to the end.
    static constexpr Uint64 kStallMs = 250;

    Audio() = default;
    ~Audio() { Shutdown(); }
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device unless it is open or known to be missing; true when a device is open.
    bool Prepare();
    // Plays a complete RIFF WAVE file to its end; false when it cannot be played. A sound the
    // device takes nothing of for kStallMs is given up (false). Until the device takes something
    // again, later sounds are not played and return false at once: a burst of clicks on a
    // stalled device holds the program one stall limit, not one per click, and no click is heard
    // late, after the keys it answered.
    bool PlayWave(std::span<const std::uint8_t> file);
    // Plays the short alert tone to its end, as PlayWave plays a file.
    bool PlayAlert();
    // Closes the device (and SDL's audio with it) once nothing was played for kIdleCloseMs.
    void CloseIfIdle(Uint64 now = SDL_GetTicks64());
    // How long an event wait may last before CloseIfIdle has work: -1 while the device is closed.
    int MsUntilIdleClose(Uint64 now = SDL_GetTicks64()) const;
    bool DeviceOpen() const { return state_ == State::Open; }
    // Closes the device and forgets that none was found, so a later session looks again.
    void Shutdown();

  private:
    bool PlayDeviceSamples(std::span<const std::uint8_t> samples);
    // After a sound was given up: true while the device has still taken nothing since.
    bool StillStalled();
    void Close();

    // Closed: nothing open, a sound opens the device. Unavailable: none could be opened, and
    // looking again would cost every click the failed attempt.
    enum class State { Closed, Open, Unavailable };
    State state_ = State::Closed;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    Uint64 lastUse_ = 0;  // when the device was opened or last finished a sound
    // The silence queued in place of a sound given up (0 when none is): SDL takes it as soon as
    // the device plays again, and until then the queue holds all of it.
    Uint32 stallProbeBytes_ = 0;
};

}  // namespace tolvane::platform
