// The audio output: a device opened for sounds and closed again once none has been asked for a
// while, since an open device streams silence that a desktop's sound server pays for. Sounds are
// queued to it and waited for until heard. Without a device every call returns false at once.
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

    Audio() = default;
    ~Audio() { Shutdown(); }
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device unless it is open or known to be missing; true when a device is open.
    bool Prepare();
    // Plays a complete RIFF WAVE file to its end; false when it cannot be played.
    bool PlayWave(std::span<const std::uint8_t> file);
    // Plays the short alert tone to its end.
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
    void Close();

    // Closed: nothing open, a sound opens the device. Unavailable: none could be opened, and
    // looking again would cost every click the failed attempt.
    enum class State { Closed, Open, Unavailable };
    State state_ = State::Closed;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    Uint64 lastUse_ = 0;  // when the device was opened or last finished a sound
};

}  // namespace tolvane::platform
