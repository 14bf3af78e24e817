// Costs of the match rules: a turn through the engine with advice, snapshot and undo, a dart
// command with its undo, and the checkout lookup.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "commands/commands.h"
#include "rules/checkout.h"
#include "rules/match.h"

namespace tolvane {
namespace {

// The commands' effects cost nothing here, so only the rules and the order of effects are
// measured.
class SilentEffects final : public CommandEffects {
  public:
    void PlayClick() override {}
    void RedrawPanel() override {}
    void ShowWinner(Side) override {}
    void Beep() override {}
    void RequestClose() override {}
    void DefaultProcessing() override {}
};

// A match after the typed totals, committed in turn from the start of the first leg.
Match AfterTypedTotals(std::initializer_list<std::int32_t> totals) {
    Match match;
    match.InitMatch();
    for (const std::int32_t total : totals) {
        for (const char digit : std::to_string(total))
            match.TypeDigit(digit - '0');
        match.CommitTypedTotal();
    }
    return match;
}

// Left at 140, right at 100: each of the three darts places advice (T16 D16, then D10, then the
// right player's T20 D20 once the turn has passed).
void FullTurnThroughRegisterDart(benchmark::State& benchState) {
    const Match turnStart = AfterTypedTotals({180, 180, 180, 180, 1, 41});
    Match match = turnStart;
    for (auto _ : benchState) {
        match = turnStart;
        match.ThrowDart(320);
        match.ThrowDart(320);
        benchmark::DoNotOptimize(match.ThrowDart(102));
        benchmark::DoNotOptimize(match.State());
    }
    benchState.SetItemsProcessed(benchState.iterations() * 3);
}
BENCHMARK(FullTurnThroughRegisterDart);

void PushSnapshotAndUndo(benchmark::State& benchState) {
    Match match;
    match.InitMatch();
    match.PushSnapshot();
    for (auto _ : benchState) {
        match.PushSnapshot();
        match.Undo();
        benchmark::DoNotOptimize(match.State());
    }
}
BENCHMARK(PushSnapshotAndUndo);

// A click on the board and the Oops that takes it back: both commands whole, left at 100.
void ThrowDartAndOops(benchmark::State& benchState) {
    Match match = AfterTypedTotals({180, 0, 180, 0, 41, 0});
    SilentEffects effects;
    BoardCommands commands{match, effects};
    for (auto _ : benchState) {
        commands.ThrowDart(320);
        commands.Oops();
        benchmark::DoNotOptimize(match.State());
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
}  // namespace tolvane
