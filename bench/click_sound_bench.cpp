// What the acknowledgement click adds to each command, with and without an audio device: PlayClick
// as the commands call it, inside the running program on SDL's dummy video driver. Without a
// device it must return at once; with SDL's dummy device, which plays in real time, it holds the
// handler for the length of the sound. Measured, never asserted: run tolvane_click_sound_bench.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>

#include "app/match_app.h"
#include "commands/click_sound.h"
#include "tests/seam/testing.h"

namespace {

// The program started on the dummy video driver with the given audio driver.
class ProgramWithAudio {
  public:
    explicit ProgramWithAudio(const char* audioDriver) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", audioDriver, 1);
        AfxSuspendTimerTicks(true);
        if (!AfxWinInit() || !app_.InitInstance())
            throw std::runtime_error(AfxGetLastError());
        AfxPumpPendingMessages();
    }

  private:
    CMatchApp app_;
};

void PlayClickWithoutAudioDevice(benchmark::State& state) {
    ProgramWithAudio program("no-such-audio-driver");
    for (auto _ : state)
        benchmark::DoNotOptimize(tolvane::PlayClick());
}
BENCHMARK(PlayClickWithoutAudioDevice)->Unit(benchmark::kMicrosecond);

void PlayClickOnTheDummyAudioDevice(benchmark::State& state) {
    ProgramWithAudio program("dummy");
    for (auto _ : state)
        benchmark::DoNotOptimize(tolvane::PlayClick());
}
BENCHMARK(PlayClickOnTheDummyAudioDevice)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
