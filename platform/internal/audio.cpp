// Synchronous playback through SDL's audio queue: convert the sound to the device's format, queue
// it, sleep until the queue has drained, then two device buffers more: SDL's mixing buffer and the
// backend's own, which still hold the end of the sound. A sound SDL takes nothing of for the stall
// limit is given up, and later ones are not even queued until SDL takes something again.
#include "platform/internal/audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/internal/host_system.h"

namespace tolvane::platform {
namespace {

constexpr int kDeviceRate = 22050;
// 2.9 ms: a sound is heard about two of these after SDL has taken its last sample, so a click holds
// its command hardly longer than it sounds. Larger buffers cost less while the device is open,
// but the device is closed when idle. The build sets 64, or in the browser the least it takes: 256.
constexpr Uint16 kDeviceSamples = TOLVANE_AUDIO_DEVICE_SAMPLES;
constexpr Uint32 kBuffersInFlight = 2;
constexpr int kAlertMs = 120;
constexpr double kAlertHz = 880.0;
constexpr double kAlertAmplitude = 6000.0;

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
    if (state_ != State::Closed)
        return state_ == State::Open;
    state_ = State::Unavailable;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    host_system::AfterAudioStart();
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
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    state_ = State::Open;
    lastUse_ = SDL_GetTicks64();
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
    const Uint32 frameBytes = spec_.channels * SDL_AUDIO_BITSIZE(spec_.format) / 8u;
    const Uint32 bytesPerSecond = static_cast<Uint32>(spec_.freq) * frameBytes;
    if (samples.empty() || bytesPerSecond == 0)
        return false;
    const Uint32 bufferBytes = spec_.samples * frameBytes;
    if (StillStalled()) {
        lastUse_ = SDL_GetTicks64();
        return false;
    }
    if (SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size())) != 0)
        return false;
    bool heard = true;
    Uint32 lastQueued = static_cast<Uint32>(samples.size()) + 1;
    Uint64 lastProgress = SDL_GetTicks64();
    // The queue empties when SDL takes the last buffer's worth, one buffer before the sound ends.
    while (Uint32 queued = SDL_GetQueuedAudioSize(device_)) {
        const Uint64 now = SDL_GetTicks64();
        if (queued < lastQueued) {
            lastQueued = queued;
            lastProgress = now;
        } else if (now >= lastProgress + kStallMs) {
            // The rest of the sound goes: heard now it would come after the keys it answered.
            // The silence queued in its place shows when the device plays again.
            SDL_ClearQueuedAudio(device_);
            const std::vector<std::uint8_t> silence(bufferBytes, spec_.silence);
            if (SDL_QueueAudio(device_, silence.data(), bufferBytes) == 0)
                stallProbeBytes_ = bufferBytes;
            heard = false;
            break;
        }
        const Uint32 ahead = queued > bufferBytes ? queued - bufferBytes : 0;
        SDL_Delay(
            static_cast<Uint32>(std::clamp<Uint64>(ahead * 1000ull / bytesPerSecond, 1, kStallMs)));
    }
    if (heard) {
        const Uint32 inFlightUs =
            kBuffersInFlight * spec_.samples * 1000000u / static_cast<Uint32>(spec_.freq);
        SDL_Delay((inFlightUs + 999) / 1000);
    }
    lastUse_ = SDL_GetTicks64();
    return heard;
}

bool Audio::StillStalled() {
    if (stallProbeBytes_ != 0 && SDL_GetQueuedAudioSize(device_) < stallProbeBytes_)
        stallProbeBytes_ = 0;
    return stallProbeBytes_ != 0;
}

void Audio::CloseIfIdle(Uint64 now) {
    if (state_ == State::Open && now >= lastUse_ + kIdleCloseMs)
        Close();
}

int Audio::MsUntilIdleClose(Uint64 now) const {
    if (state_ != State::Open)
        return -1;
    const Uint64 due = lastUse_ + kIdleCloseMs;
    return now >= due ? 0 : static_cast<int>(due - now);
}

void Audio::Close() {
    if (state_ != State::Open)
        return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    stallProbeBytes_ = 0;
    // The whole subsystem goes: SDL's ALSA driver keeps a thread that lists the sound cards every
    // second while it is started, and starting it again costs about 2 ms.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_ = State::Closed;
}

void Audio::Shutdown() {
    Close();
    state_ = State::Closed;
}

}  // namespace tolvane::platform
