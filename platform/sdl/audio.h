// The audio output: a device opened for sounds and closed again once none has been asked for a
// while, since an open device streams silence that a desktop's sound server pays for. Sounds are
// queued to it and waited for until heard. Without a device every call returns false at once, and
// so does every call while the device stands still after a sound given up (see PlayWave).
//
// Starting SDL's audio, opening the device, closing it and stopping SDL's audio are done by a
// sound thread of this object, since a sound server that hangs (a stopped daemon, an address that
// accepts and never answers) holds whoever asks it for a minute or more. The program's thread never
// waits for the sound thread longer than kStallMs. SDL's audio calls are made by one thread at a
// time: by the sound thread while the device is opening or closing, by the program's thread (the
// one that calls this object) while the device is ready, from the moment it is handed over until
// it is handed back to be closed. Where SDL has no threads (the browser, whose audio never blocks)
// the program's thread opens and closes the device itself.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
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
    // plays late still gets to the end. A sound that finds the device closed waits this long for
    // it to open, once per attempt to open it.
    static constexpr Uint64 kStallMs = 250;
    // After an attempt to open the device failed, how long until a sound tries again: a sound
    // server started after the program, or restarted after a crash, is found by a later sound,
    // and a machine without sound does not pay for a failed attempt on every click.
    static constexpr Uint64 kRetryMs = 3000;
    // How long Shutdown waits for the sound thread to close the device and end. A thread still
    // inside SDL's audio after that is left behind (see Shutdown).
    static constexpr Uint64 kShutdownWaitMs = 150;

    Audio() = default;
    ~Audio() { Shutdown(); }
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Asks for the device to be opened unless it is open, opening, or was found missing less
    // than kRetryMs ago; never waits. True when the device is ready now.
    bool Prepare();
    // Plays a complete RIFF WAVE file to its end; false when it cannot be played. A sound the
    // device takes nothing of for kStallMs is given up (false). Until the device takes something
    // again, later sounds are not played and return false at once: a burst of clicks on a
    // stalled device holds the program one stall limit, not one per click, and no click is heard
    // late, after the keys it answered. A sound that finds no device ready is not played.
    bool PlayWave(std::span<const std::uint8_t> file);
    // Plays the short alert tone to its end, as PlayWave plays a file.
    bool PlayAlert();
    // Hands the device back to be closed (and SDL's audio with it) once nothing was played for
    // kIdleCloseMs; does not wait for the close.
    void CloseIfIdle(Uint64 now = SDL_GetTicks64());
    // How long an event wait may last before CloseIfIdle has work: -1 while no device is ready.
    // The sound thread posts an event when it has opened the device, so that a wait without
    // a timeout ends and is given one.
    int MsUntilIdleClose(Uint64 now = SDL_GetTicks64()) const;
    // The device is open and ready for sounds.
    bool DeviceOpen() const { return MsUntilIdleClose() >= 0; }
    // Closes the device, ends the sound thread and forgets that none was found, so a later
    // session looks again. False when a sound thread (this one, or one left behind earlier) is
    // still inside SDL's audio after kShutdownWaitMs, an open or a close held by a sound server:
    // it is then left to finish on its own, and SDL must not be shut down while it is in there.
    // Sound threads enter SDL's audio one at a time.
    bool Shutdown();

    struct Shared;  // what the program's thread and the sound thread share (audio.cpp)

  private:
    // The device when it is ready, after asking for it to be opened when it is not and waiting
    // up to kStallMs for that once per attempt; false when no device is ready.
    bool Acquire();
    // Starts the sound thread with shared_; false, with shared_ dropped, when it cannot.
    bool StartSoundThread();
    bool PlayDeviceSamples(std::span<const std::uint8_t> samples);
    // After a sound was given up: true while the device has still taken nothing since.
    bool StillStalled();
    void Finished();  // a sound has been played or given up: the idle time starts again

    std::shared_ptr<Shared> shared_;  // with the sound thread; none until the first Prepare
    SDL_Thread* thread_ = nullptr;
    // The silence queued in place of a sound given up (0 when none is): SDL takes it as soon as
    // the device plays again, and until then the queue holds all of it.
    Uint32 stallProbeBytes_ = 0;
};

}  // namespace tolvane::platform
