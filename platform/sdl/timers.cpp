// Timers on SDL_AddTimer. The callback runs on SDL's timer thread and touches nothing but its own
// record's atomic flag and SDL_PushEvent.
#include "platform/sdl/timers.h"

#include <algorithm>

namespace tolvane::platform {
namespace {

// The shortest interval, as on the original platform.
constexpr UINT kMinimumIntervalMs = 10;

}  // namespace

// A repeated call only changes the event type for timers set afterwards, since each record copies
// it in Set.
bool Timers::Start(std::uint32_t eventType, std::string* error) {
    if (!subsystemStarted_ && SDL_InitSubSystem(SDL_INIT_TIMER) != 0) {
        *error = std::string("SDL_Init(timer): ") + SDL_GetError();
        return false;
    }
    subsystemStarted_ = true;
    eventType_ = eventType;
    return true;
}

// The old timer is retired before the new one is made, so a failure leaves the window with no
// timer of this id.
bool Timers::Set(std::uint32_t window, UINT_PTR id, UINT intervalMs, std::string* error) {
    for (std::size_t i = 0; i < active_.size(); ++i) {
        if (active_[i]->window == window && active_[i]->id == id) {
            Retire(i);
            break;
        }
    }
    auto record = std::make_unique<Record>();
    record->window = window;
    record->id = id;
    // A fresh serial keeps a replaced timer's queued tick from counting for its successor: if
    // serial 4 is replaced by 5, an event carrying 4 matches no active record.
    record->serial = nextSerial_++;
    record->eventType = eventType_;
    record->suspended = &suspended_;
    // The callback may run before this call returns, so the fields it reads are filled in first.
    // An interval of 3 becomes 10.
    record->sdlTimer =
        SDL_AddTimer(std::max(intervalMs, kMinimumIntervalMs), OnSdlTimer, record.get());
    if (record->sdlTimer == 0) {
        *error = std::string("SDL_AddTimer: ") + SDL_GetError();
        return false;
    }
    active_.push_back(std::move(record));
    return true;
}

void Timers::StopAll(std::uint32_t window) {
    // Backwards, because Retire erases the entry and shifts those after it.
    for (std::size_t i = active_.size(); i-- > 0;) {
        if (active_[i]->window == window)
            Retire(i);
    }
}

bool Timers::QueueTick(std::uint32_t window, UINT_PTR id) {
    for (const auto& record : active_) {
        if (record->window == window && record->id == id)
            return PushTick(*record);
    }
    return false;
}

std::optional<TimerTick> Timers::TakeTick(const SDL_UserEvent& event) {
    // The pointer field holds the serial as a number and is never dereferenced.
    const auto serial = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(event.data1));
    for (const auto& record : active_) {
        if (record->serial == serial) {
            record->waiting = false;
            return TimerTick{record->window, record->id};
        }
    }
    return std::nullopt;
}

// SDL counts subsystem starts, so the retired records stay if another user keeps the timers
// running.
void Timers::Shutdown() {
    while (!active_.empty())
        Retire(active_.size() - 1);
    if (subsystemStarted_)
        SDL_QuitSubSystem(SDL_INIT_TIMER);
    subsystemStarted_ = false;
    // Only once SDL's timer thread has stopped can no callback still be using a record.
    if (SDL_WasInit(SDL_INIT_TIMER) == 0)
        retired_.clear();
}

Uint32 Timers::OnSdlTimer(Uint32 interval, void* param) {
    Record& record = *static_cast<Record*>(param);
    if (!record.suspended->load())
        PushTick(record);
    // A nonzero return repeats the timer; ticks due while suspended are dropped, not saved up.
    return interval;
}

bool Timers::PushTick(Record& record) {
    // One atomic step, as QueueTick and SDL's thread may both try.
    if (record.waiting.exchange(true))  // a tick waits already
        return false;
    SDL_Event event{};
    event.type = record.eventType;
    event.user.code = kTickCode;
    event.user.data1 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(record.serial));
    // A filtered or failed push clears the flag, otherwise this timer could never tick again.
    if (SDL_PushEvent(&event) != 1) {
        record.waiting = false;
        return false;
    }
    return true;
}

void Timers::Retire(std::size_t index) {
    SDL_RemoveTimer(active_[index]->sdlTimer);
    // Moving the pointer leaves the record at its address, which a running callback may still use.
    retired_.push_back(std::move(active_[index]));
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace tolvane::platform
