// How long a click holds its command, inside the running program on SDL's dummy video driver,
// with whatever audio device the environment gives (bench/sound.sh runs it with a private
// PulseAudio server and with none): warm, while the device is still open from the click before;
// and first, when the device was closed as idle and has to be opened anew. Measured, never
// asserted; one iteration per repetition, so the aggregates are those of single clicks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "app/match_app.h"
#include "commands/click_sound.h"
#include "platform/internal/session.h"
#include "platform/testing.h"

namespace {

// Idle time before a first click: the sound server sees the stream gone, as between two turns.
constexpr auto kIdleBeforeFirstClick = std::chrono::milliseconds(1500);
// Time for a new stream to be playing before warm clicks (PulseAudio's default null sink holds a
// new stream back for up to 2 s).
constexpr auto kWarmUp = std::chrono::milliseconds(2500);

class RunningProgram {
  public:
    RunningProgram() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        AfxSuspendTimerTicks(true);
        if (!AfxWinInit() || !app_.InitInstance())
            throw std::runtime_error(AfxGetLastError());
        AfxPumpPendingMessages();
    }
    ~RunningProgram() { AfxSuspendTimerTicks(false); }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // What the message loop does once the idle time has passed.
    static void CloseIdleDevice() {
        auto& audio = tolvane::platform::ActiveSession().audio;
        audio.CloseIfIdle(SDL_GetTicks64() + tolvane::platform::Audio::kIdleCloseMs);
    }

  private:
    CMatchApp app_;
};

void ReportPlayed(benchmark::State& state, int played) {
    state.counters["played"] = played;
}

void WarmClick(benchmark::State& state) {
    RunningProgram program;
    tolvane::PlayClick();  // opens the device
    std::this_thread::sleep_for(kWarmUp);
    int played = 0;
    for (auto _ : state)
        played += tolvane::PlayClick() ? 1 : 0;
    ReportPlayed(state, played);
}
BENCHMARK(WarmClick)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void FirstClickAfterIdling(benchmark::State& state) {
    RunningProgram program;
    tolvane::PlayClick();  // SDL's libraries loaded, as after the program's start
    int played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RunningProgram::CloseIdleDevice();
        std::this_thread::sleep_for(kIdleBeforeFirstClick);
        state.ResumeTiming();
        played += tolvane::PlayClick() ? 1 : 0;
    }
    ReportPlayed(state, played);
}
BENCHMARK(FirstClickAfterIdling)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
