// How long a click holds its command, inside the running program on SDL's dummy video driver,
// with whatever audio device the environment gives (bench/sound.sh runs it with a private
// PulseAudio server and with none): warm, while the device is still open from the click before;
// first, when the device was closed as idle and has to be opened anew; and a burst of typed keys
// after a long idle time (TOLVANE_BENCH_IDLE_SECONDS, default 25), all its clicks together.
// Measured, never asserted; one iteration per repetition, so the aggregates are those of single
// clicks or single bursts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/match_app.h"
#include "commands/click_sound.h"
#include "platform/sdl/session.h"
#include "tests/seam/testing.h"

namespace {

// Idle time before a first click: the sound server sees the stream gone, as between two turns.
constexpr auto kIdleBeforeFirstClick = std::chrono::milliseconds(1500);
// Time for a new stream to be playing before warm clicks (PulseAudio's default null sink holds a
// new stream back for up to 2 s).
constexpr auto kWarmUp = std::chrono::milliseconds(2500);
// Clicks of a burst: a few totals typed in a row, each key's command clicking.
constexpr int kBurstClicks = 16;

std::chrono::seconds BurstIdleTime() {
    const char* seconds = std::getenv("TOLVANE_BENCH_IDLE_SECONDS");
    return std::chrono::seconds(seconds ? std::stoi(seconds) : 25);
}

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

    // Outside the timing: what the message loop does once the idle time has passed, then the
    // scorer idles on with the device closed.
    static void IdleWithDeviceClosed(benchmark::State& state, std::chrono::milliseconds idle) {
        state.PauseTiming();
        auto& audio = tolvane::platform::SessionOf(AfxGetApp()->PlatformEngine()).audio;
        audio.CloseIfIdle(SDL_GetTicks64() + tolvane::platform::Audio::kIdleCloseMs);
        std::this_thread::sleep_for(idle);
        state.ResumeTiming();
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
        RunningProgram::IdleWithDeviceClosed(state, kIdleBeforeFirstClick);
        played += tolvane::PlayClick() ? 1 : 0;
    }
    ReportPlayed(state, played);
}
BENCHMARK(FirstClickAfterIdling)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The time is that of the whole burst; "rest" is what the clicks after the first held together.
void BurstAfterIdling(benchmark::State& state) {
    RunningProgram program;
    tolvane::PlayClick();  // SDL's libraries loaded, as after the program's start
    const auto idle = BurstIdleTime();
    int played = 0;
    double restMs = 0;
    for (auto _ : state) {
        RunningProgram::IdleWithDeviceClosed(state, idle);
        played += tolvane::PlayClick() ? 1 : 0;
        const auto afterFirst = std::chrono::steady_clock::now();
        for (int click = 1; click < kBurstClicks; ++click)
            played += tolvane::PlayClick() ? 1 : 0;
        restMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - afterFirst)
                .count();
    }
    ReportPlayed(state, played);
    state.counters["rest_ms"] = restMs;
}
BENCHMARK(BurstAfterIdling)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
