// Synchronous playback through SDL's audio queue: convert the sound to the device's format, queue
// it, sleep until the queue has drained, then two device buffers more: SDL's mixing buffer and the
// backend's own, which still hold the end of the sound. A sound SDL takes nothing of for the stall
// limit is given up, and later ones are not even queued until SDL takes something again.
#include "platform/sdl/audio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/sdl/host_system.h"

namespace tolvane::platform {
namespace {

constexpr int kDeviceRate = 22050;
// 2.9 ms: a sound is heard about two of these after SDL has taken its last sample, so a click holds
// its command hardly longer than it sounds. Larger buffers cost less while the device is open,
// but the device is closed when idle. The build sets 64, or in the browser the least it takes: 256.
constexpr Uint16 kDeviceSamples = TOLVANE_AUDIO_DEVICE_SAMPLES;
constexpr Uint32 kBuffersInFlight = 2;
constexpr bool kOpensOnProgramThread = TOLVANE_AUDIO_OPENS_ON_PROGRAM_THREAD;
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

// Guarded by mutex, but for the device and its spec while Ready: the program's thread owns them
// then and plays on them without the lock, as no other thread writes them until it hands them back.
struct Audio::Shared {
    enum class Phase {
        Closed,   // nothing open, SDL's audio stopped
        Opening,  // the sound thread is starting SDL's audio and opening the device
        Ready,    // open, handed over to the program's thread
        Closing,  // handed back: the sound thread closes it and stops SDL's audio
        Failed,   // the last attempt found no device, at failedAt
    };
    std::mutex mutex;
    std::condition_variable changed;
    Phase phase = Phase::Closed;
    bool openWanted = false;         // the sound thread is to open the device once it is closed
    bool waitedForOpen = false;      // a sound has waited for the attempt asked for
    std::atomic<bool> quit = false;  // the sound thread is to end once the device is closed
    bool ended = false;              // the sound thread has returned
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec spec{};
    Uint64 lastUse = 0;  // when the device was opened or last finished a sound
    Uint64 failedAt = 0;
    Uint32 wakeEventType = 0;  // posted when the device is ready; 0: none
};

namespace {

using Phase = Audio::Shared::Phase;

// Whether a sound thread is inside SDL's audio. One at a time is: a thread left behind by a session
// that has ended (see Shutdown) may still be in there when the next session's thread wants to
// open, and SDL may be shut down only while none is. Never destroyed, as a thread left behind may
// come back to it while the process ends.
struct SdlAudioGate {
    std::mutex mutex;
    std::condition_variable freed;
    bool busy = false;
};

SdlAudioGate& Gate() {
    static auto* gate = new SdlAudioGate;
    return *gate;
}

// Waits until no other sound thread is inside SDL's audio and enters; false, without entering,
// when the thread is told to end first (unless mustEnter: a device to close).
bool EnterSdlAudio(const Audio::Shared& s, bool mustEnter) {
    SdlAudioGate& gate = Gate();
    std::unique_lock lock(gate.mutex);
    gate.freed.wait(lock, [&] { return !gate.busy || (!mustEnter && s.quit); });
    if (gate.busy)
        return false;
    gate.busy = true;
    return true;
}

void LeaveSdlAudio() {
    SdlAudioGate& gate = Gate();
    const std::lock_guard lock(gate.mutex);
    gate.busy = false;
    gate.freed.notify_all();
}

// Starts SDL's audio and opens the device, playing; 0 with SDL's audio stopped when none opens.
SDL_AudioDeviceID OpenDevice(SDL_AudioSpec* spec) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    host_system::AfterAudioStart();
    SDL_AudioSpec wanted{};
    wanted.freq = kDeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceSamples;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, spec, 0);
    if (device == 0) {
        // Nothing will be played, so nothing of SDL's audio may stay: its ALSA driver would
        // otherwise keep a thread that lists the sound cards every second (0.13 % of a core).
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

void CloseDevice(SDL_AudioDeviceID device) {
    SDL_CloseAudioDevice(device);
    // The whole subsystem goes: SDL's ALSA driver keeps a thread that lists the sound cards every
    // second while it is started, and starting it again costs about 2 ms.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Takes the outcome of an attempt to open (device 0: none opened). Under the lock. A device opened
// for a session that has ended, or whose end has given up waiting, is closed again at once.
void Opened(Audio::Shared& s, SDL_AudioDeviceID device, const SDL_AudioSpec& spec) {
    s.device = device;
    s.spec = spec;
    s.phase = device == 0 ? Phase::Failed : s.quit ? Phase::Closing : Phase::Ready;
    s.failedAt = s.lastUse = SDL_GetTicks64();
    // The wake of a wait without a timeout (see MsUntilIdleClose). Under the lock, so that no event
    // is posted once Shutdown has gone on to stop SDL.
    if (s.phase == Phase::Ready && s.wakeEventType != 0) {
        SDL_Event wake{};
        wake.type = s.wakeEventType;
        SDL_PushEvent(&wake);
    }
}

// The sound thread: opens the device when asked, closes it when handed back, ends when told to.
// It holds the lock except while inside SDL. An SDL thread, as SDL frees what it keeps for a thread
// only when one of its own ends. data: a std::shared_ptr<Audio::Shared> to take over.
int RunSoundThread(void* data) {
    const std::unique_ptr<std::shared_ptr<Audio::Shared>> shared(
        static_cast<std::shared_ptr<Audio::Shared>*>(data));
    Audio::Shared& s = **shared;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.changed.wait(lock, [&s] {
            return s.phase == Phase::Closing || s.quit ||
                   (s.openWanted && (s.phase == Phase::Closed || s.phase == Phase::Failed));
        });
        if (s.phase == Phase::Closing) {
            const SDL_AudioDeviceID device = std::exchange(s.device, 0);
            lock.unlock();
            EnterSdlAudio(s, true);
            CloseDevice(device);
            LeaveSdlAudio();
            lock.lock();
            s.phase = Phase::Closed;
            s.changed.notify_all();
            continue;
        }
        if (s.quit)
            break;
        s.openWanted = false;
        s.phase = Phase::Opening;
        lock.unlock();
        if (!EnterSdlAudio(s, false)) {
            lock.lock();
            break;
        }
        SDL_AudioSpec spec{};
        const SDL_AudioDeviceID device = OpenDevice(&spec);
        LeaveSdlAudio();
        lock.lock();
        Opened(s, device, spec);
        s.changed.notify_all();
    }
    s.ended = true;
    s.changed.notify_all();
    return 0;
}

// Asks for the device unless it is ready, opening, or failed less than kRetryMs ago.
void AskForDevice(Audio::Shared& s, Uint64 now) {
    const bool due = s.phase == Phase::Closed || s.phase == Phase::Closing ||
                     (s.phase == Phase::Failed && now >= s.failedAt + Audio::kRetryMs);
    if (!due || s.openWanted)
        return;
    s.openWanted = true;
    s.waitedForOpen = false;
    s.changed.notify_all();
}

}  // namespace

bool Audio::Prepare() {
    if (!shared_) {
        shared_ = std::make_shared<Shared>();
        if (!kOpensOnProgramThread && !StartSoundThread())
            return false;
    }
    Shared& s = *shared_;
    const std::lock_guard lock(s.mutex);
    AskForDevice(s, SDL_GetTicks64());
    if (kOpensOnProgramThread && std::exchange(s.openWanted, false)) {
        SDL_AudioSpec spec{};
        const SDL_AudioDeviceID device = OpenDevice(&spec);
        Opened(s, device, spec);
    }
    return s.phase == Phase::Ready;
}

bool Audio::StartSoundThread() {
    // One event type for the process: each start of a sound thread would use up another.
    static const Uint32 wakeEventType = SDL_RegisterEvents(1);
    shared_->wakeEventType = wakeEventType == static_cast<Uint32>(-1) ? 0 : wakeEventType;
    auto* handOver = new std::shared_ptr<Shared>(shared_);
    thread_ = SDL_CreateThread(RunSoundThread, "tolvane sound", handOver);
    if (!thread_) {  // no thread, no device: the next sound tries again
        delete handOver;
        shared_.reset();
    }
    return thread_ != nullptr;
}

bool Audio::Acquire() {
    if (Prepare())
        return true;
    if (!shared_)
        return false;
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    if (s.phase != Phase::Ready) {
        // Each attempt to open holds one sound at most kStallMs; the others while it lasts, and
        // those before the next attempt is due, are silent at once.
        const bool attempt = s.openWanted || s.phase == Phase::Opening;
        if (!attempt || s.waitedForOpen)
            return false;
        s.waitedForOpen = true;
        s.changed.wait_for(lock, std::chrono::milliseconds(kStallMs),
                           [&s] { return s.phase == Phase::Ready || s.phase == Phase::Failed; });
    }
    return s.phase == Phase::Ready;
}

bool Audio::PlayWave(std::span<const std::uint8_t> file) {
    if (file.empty() || !Acquire())
        return false;
    SDL_AudioSpec source{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* data = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!SDL_LoadWAV_RW(data, 1, &source, &samples, &length))
        return false;
    std::vector<std::uint8_t> converted(samples, samples + length);
    SDL_FreeWAV(samples);
    const SDL_AudioSpec& spec = shared_->spec;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, spec.format,
                          spec.channels, spec.freq) < 0)
        return false;
    // Converted in place, in len_mult times the room; samples needing nothing stay as they are.
    converted.resize(converted.size() * static_cast<std::size_t>(cvt.len_mult));
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0)
        return false;
    converted.resize(static_cast<std::size_t>(cvt.len_cvt));
    return PlayDeviceSamples(converted);
}

bool Audio::PlayAlert() {
    return Acquire() && PlayDeviceSamples(AlertTone());
}

bool Audio::PlayDeviceSamples(std::span<const std::uint8_t> samples) {
    const SDL_AudioSpec& spec = shared_->spec;
    const SDL_AudioDeviceID device = shared_->device;
    const Uint32 frameBytes = spec.channels * SDL_AUDIO_BITSIZE(spec.format) / 8u;
    const Uint32 bytesPerSecond = static_cast<Uint32>(spec.freq) * frameBytes;
    if (samples.empty() || bytesPerSecond == 0)
        return false;
    const Uint32 bufferBytes = spec.samples * frameBytes;
    if (StillStalled()) {
        Finished();
        return false;
    }
    if (SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size())) != 0)
        return false;
    bool heard = true;
    Uint32 lastQueued = static_cast<Uint32>(samples.size()) + 1;
    Uint64 lastProgress = SDL_GetTicks64();
    // The queue empties when SDL takes the last buffer's worth, one buffer before the sound ends.
    while (Uint32 queued = SDL_GetQueuedAudioSize(device)) {
        const Uint64 now = SDL_GetTicks64();
        if (queued < lastQueued) {
            lastQueued = queued;
            lastProgress = now;
        } else if (now >= lastProgress + kStallMs) {
            // The rest of the sound goes: heard now it would come after the keys it answered.
            // The silence queued in its place shows when the device plays again.
            SDL_ClearQueuedAudio(device);
            const std::vector<std::uint8_t> silence(bufferBytes, spec.silence);
            if (SDL_QueueAudio(device, silence.data(), bufferBytes) == 0)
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
            kBuffersInFlight * spec.samples * 1000000u / static_cast<Uint32>(spec.freq);
        SDL_Delay((inFlightUs + 999) / 1000);
    }
    Finished();
    return heard;
}

bool Audio::StillStalled() {
    if (stallProbeBytes_ != 0 && SDL_GetQueuedAudioSize(shared_->device) < stallProbeBytes_)
        stallProbeBytes_ = 0;
    return stallProbeBytes_ != 0;
}

void Audio::Finished() {
    const std::lock_guard lock(shared_->mutex);
    shared_->lastUse = SDL_GetTicks64();
}

void Audio::CloseIfIdle(Uint64 now) {
    // Only this thread takes the device out of Ready or uses it, so the answer still holds below.
    if (MsUntilIdleClose(now) != 0)
        return;
    const std::lock_guard lock(shared_->mutex);
    stallProbeBytes_ = 0;
    if (kOpensOnProgramThread) {
        CloseDevice(std::exchange(shared_->device, 0));
        shared_->phase = Phase::Closed;
        return;
    }
    shared_->phase = Phase::Closing;
    shared_->changed.notify_all();
}

int Audio::MsUntilIdleClose(Uint64 now) const {
    if (!shared_)
        return -1;
    const std::lock_guard lock(shared_->mutex);
    if (shared_->phase != Phase::Ready)
        return -1;
    const Uint64 due = shared_->lastUse + kIdleCloseMs;
    return now >= due ? 0 : static_cast<int>(due - now);
}

bool Audio::Shutdown() {
    stallProbeBytes_ = 0;
    const std::shared_ptr<Shared> shared = std::move(shared_);
    if (kOpensOnProgramThread) {
        if (shared && shared->phase == Phase::Ready)
            CloseDevice(shared->device);
        return true;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kShutdownWaitMs);
    bool ended = true;
    if (shared) {
        std::unique_lock lock(shared->mutex);
        if (shared->phase == Phase::Ready)
            shared->phase = Phase::Closing;
        shared->quit = true;
        shared->changed.notify_all();
        {
            const std::lock_guard gate(Gate().mutex);
            Gate().freed.notify_all();  // a thread waiting to open gives up
        }
        ended = shared->changed.wait_until(lock, deadline, [&shared] { return shared->ended; });
        lock.unlock();
        // A thread held inside SDL by a sound server must neither keep the process alive nor be
        // waited for at its end: it is detached, and its state lives as long as it does.
        if (ended)
            SDL_WaitThread(std::exchange(thread_, nullptr), nullptr);
        else
            SDL_DetachThread(std::exchange(thread_, nullptr));
    }
    // This session's thread or one left behind earlier may still be inside SDL. Without a thread
    // of its own (a repeated call) this only looks: the program calls this more than once on its
    // way out.
    SdlAudioGate& gate = Gate();
    std::unique_lock lock(gate.mutex);
    const bool sdlFree = gate.freed.wait_until(
        lock, shared ? deadline : std::chrono::steady_clock::now(), [&gate] { return !gate.busy; });
    return ended && sdlFree;
}

}  // namespace tolvane::platform
