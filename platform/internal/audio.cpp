// Synchronous playback through SDL's audio queue: convert the sound to the device's format, queue
// it, sleep until the queue has drained, then one device buffer more, which is still playing.
#include "platform/internal/audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tolvane::platform {
namespace {

constexpr int kDeviceRate = 22050;
constexpr Uint16 kDeviceSamples = 512;
constexpr int kAlertMs = 120;
constexpr double kAlertHz = 880.0;
constexpr double kAlertAmplitude = 6000.0;
// How much longer than the sound itself a drain may take before the device counts as stuck.
constexpr Uint32 kDrainMarginMs = 500;

std::vector<std::uint8_t> AlertTone() {
    constexpr int count = kDeviceRate * kAlertMs / 1000;
    constexpr int fade = count / 8;
    std::vector<std::uint8_t> bytes(count * sizeof(Sint16));
    for (int i = 0; i < count; ++i) {
        const double envelope =
            std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - i) / fade});
        const double wave = std::sin(2.0 * std::numbers::pi * kAlertHz * i / kDeviceRate);
        const auto sample = static_cast<Sint16>(std::lround(kAlertAmplitude * envelope * wave));
        SDL_memcpy(bytes.data() + i * sizeof(Sint16), &sample, sizeof sample);
    }
    return bytes;
}

}  // namespace

bool Audio::Prepare() {
    if (state_ != State::NotTried)
        return state_ == State::Open;
    state_ = State::Unavailable;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kDeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceSamples;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
    if (device_ == 0) {
        // Nothing will be played, so nothing of SDL's audio may stay: its ALSA driver would
        // otherwise keep a thread that lists the sound cards every second (0.13 % of a core).
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    state_ = State::Open;
    return true;
}

bool Audio::PlayWave(std::span<const std::uint8_t> file) {
    if (!Prepare() || file.empty())
        return false;
    SDL_AudioSpec source{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* data = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!SDL_LoadWAV_RW(data, 1, &source, &samples, &length))
        return false;
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq,
                                         spec_.format, spec_.channels, spec_.freq);
    if (needed < 0) {
        SDL_FreeWAV(samples);
        return false;
    }
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(length) *
                                        static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    SDL_memcpy(converted.data(), samples, length);
    SDL_FreeWAV(samples);
    std::size_t convertedLength = length;
    if (needed > 0) {
        cvt.buf = converted.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0)
            return false;
        convertedLength = static_cast<std::size_t>(cvt.len_cvt);
    }
    return PlayDeviceSamples({converted.data(), convertedLength});
}

bool Audio::PlayAlert() {
    if (!Prepare())
        return false;
    return PlayDeviceSamples(AlertTone());
}

bool Audio::PlayDeviceSamples(std::span<const std::uint8_t> samples) {
    const Uint32 bytesPerSecond =
        static_cast<Uint32>(spec_.freq) * spec_.channels * SDL_AUDIO_BITSIZE(spec_.format) / 8;
    if (samples.empty() || bytesPerSecond == 0)
        return false;
    if (SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size())) != 0) {
        return false;
    }
    const Uint32 soundMs = static_cast<Uint32>(samples.size() * 1000 / bytesPerSecond);
    const Uint32 deadline = SDL_GetTicks() + soundMs + kDrainMarginMs;
    while (Uint32 queued = SDL_GetQueuedAudioSize(device_)) {
        if (SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) {
            SDL_ClearQueuedAudio(device_);
            return false;
        }
        SDL_Delay(std::max<Uint32>(1, queued * 1000 / bytesPerSecond));
    }
    SDL_Delay(static_cast<Uint32>(spec_.samples) * 1000 / static_cast<Uint32>(spec_.freq));
    return true;
}

void Audio::Shutdown() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystemStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    state_ = State::NotTried;
}

}  // namespace tolvane::platform
