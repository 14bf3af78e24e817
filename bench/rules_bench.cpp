// Costs of the match rules: a turn through the engine with advice, snapshot and undo, a dart
// command with its undo, and the checkout lookup.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "rules/checkout.h"
#include "rules/match.h"

namespace {

// The board window's calls cost nothing here, so only the rules are measured.
class SilentEvents final : public MatchEvents {
  public:
    void PlayClick() override {}
    void RedrawPanel() override {}
    void ShowWinner(const char*, const char*) override {}
    void MessageBeep(unsigned) override {}
};

// Left at 140, right at 100: each of the three darts places advice (T16 D16, then D10, then the
// right player's T20 D20 once the turn has passed).
void FullTurnThroughRegisterDart(benchmark::State& benchState) {
    SilentEvents events;
    Match match{events};
    match.InitMatch();
    match.state.leftScore = 140;
    match.state.rightScore = 100;
    match.RegisterDart(1, 0);
    const MatchState turnStart = match.state;
    for (auto _ : benchState) {
        match.state = turnStart;
        match.dart1 = 320;
        match.RegisterDart(1, 1);
        match.dart2 = 320;
        match.RegisterDart(1, 2);
        match.dart3 = 102;
        benchmark::DoNotOptimize(match.RegisterDart(1, 3));
        benchmark::DoNotOptimize(match.state);
    }
    benchState.SetItemsProcessed(benchState.iterations() * 3);
}
BENCHMARK(FullTurnThroughRegisterDart);

void PushSnapshotAndUndo(benchmark::State& benchState) {
    SilentEvents events;
    Match match{events};
    match.InitMatch();
    match.PushSnapshot();
    for (auto _ : benchState) {
        match.PushSnapshot();
        match.Undo();
        benchmark::DoNotOptimize(match.state);
    }
}
BENCHMARK(PushSnapshotAndUndo);

// A click on the board and the Oops that takes it back: both commands whole.
void ThrowDartAndOops(benchmark::State& benchState) {
    SilentEvents events;
    Match match{events};
    match.InitMatch();
    match.state.leftScore = 100;
    match.RegisterDart(1, 0);
    for (auto _ : benchState) {
        match.ThrowDart(320);
        match.Oops();
        benchmark::DoNotOptimize(match.state);
    }
}
BENCHMARK(ThrowDartAndOops);

// Every score from -10 to 190 per iteration: in range, empty rows and out of range alike.
void LookUpCheckoutAllScores(benchmark::State& benchState) {
    for (auto _ : benchState) {
        for (std::int32_t score = -10; score <= 190; ++score) {
            benchmark::DoNotOptimize(LookUpCheckout(score));
        }
    }
    benchState.SetItemsProcessed(benchState.iterations() * 201);
}
BENCHMARK(LookUpCheckoutAllScores);

}  // namespace
