// The audio output: one device opened at most once (on first need, or right after the first frame),
// sounds queued to it and waited for until heard. Without a device every call returns false at
// once.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

namespace tolvane::platform {

class Audio {
  public:
    Audio() = default;
    ~Audio() { Shutdown(); }
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device if that was not tried yet; true when a device is open.
    bool Prepare();
    // Plays a complete RIFF WAVE file to its end; false when it cannot be played.
    bool PlayWave(std::span<const std::uint8_t> file);
    // Plays the short alert tone to its end.
    bool PlayAlert();
    void Shutdown();

  private:
    bool PlayDeviceSamples(std::span<const std::uint8_t> samples);

    enum class State { NotTried, Open, Unavailable };
    State state_ = State::NotTried;
    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
};

}  // namespace tolvane::platform
