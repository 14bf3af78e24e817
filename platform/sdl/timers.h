// Per-window timers. SDL's timer thread only queues a tick event; the tick becomes WM_TIMER on the
// main thread. A timer never has more than one tick waiting, and ends with its window.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace tolvane::platform {

struct TimerTick {
    std::uint32_t window;
    UINT_PTR id;
};

class Timers {
  public:
    Timers() = default;
    ~Timers() { Shutdown(); }
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // Starts SDL's timer subsystem; the ticks of every timer are SDL events of eventType. False
    // with the reason in *error.
    bool Start(std::uint32_t eventType, std::string* error);
    // Sets window's timer id (replacing one with the same id); false with the reason in *error.
    bool Set(std::uint32_t window, UINT_PTR id, UINT intervalMs, std::string* error);
    void StopAll(std::uint32_t window);
    // Queues a tick as the timer thread would; false when the timer is unknown or a tick waits.
    bool QueueTick(std::uint32_t window, UINT_PTR id);
    // The tick carried by an event of the platform's type, or nothing when its timer has ended.
    // Clears the timer's waiting tick.
    std::optional<TimerTick> TakeTick(const SDL_UserEvent& event);
    void Suspend(bool suspended) { suspended_ = suspended; }
    void Shutdown();

    static constexpr std::int32_t kTickCode = 1;

  private:
    struct Record {
        std::uint32_t window = 0;
        UINT_PTR id = 0;
        std::uint32_t serial = 0;
        std::uint32_t eventType = 0;
        const std::atomic<bool>* suspended = nullptr;
        std::atomic<bool> waiting{false};
        SDL_TimerID sdlTimer = 0;
    };
    static Uint32 OnSdlTimer(Uint32 interval, void* param);
    static bool PushTick(Record& record);
    void Retire(std::size_t index);

    std::vector<std::unique_ptr<Record>> active_;
    // Records of stopped timers stay until shutdown: SDL's thread may still be inside a callback.
    std::vector<std::unique_ptr<Record>> retired_;
    std::atomic<bool> suspended_{false};
    std::uint32_t eventType_ = 0;
    std::uint32_t nextSerial_ = 1;
    bool subsystemStarted_ = false;
};

}  // namespace tolvane::platform
