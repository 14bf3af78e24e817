// A million seeded random inputs through the running program: after each one the match must hold
// its invariants, every new leg must start afresh with an empty history, and the heap measured at
// the new legs must stay flat apart from the undo history. A failure prints its seed and the
// inputs of the running leg as a replay case for replay_test.cpp.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/soak/heap_usage.h"
#include "tests/soak/soak_fixture.h"
#include "tests/support/replay_script.h"

namespace tolvane {
namespace {

constexpr std::uint64_t kDefaultSeed = 20261218;
constexpr std::uint64_t kDefaultInputs = 1'000'000;
// The first inputs fill the caches that are filled once (label glyphs, event queue, history
// capacity); the heap is measured from the first new leg after them.
constexpr std::uint64_t kWarmUpInputs = 20'000;
// What the heap may vary by at a new leg beyond the history's own storage: allocations that come
// and go inside SDL and the allocator's bookkeeping, far below what a leak of a few bytes per
// input or per leg would add over the run.
constexpr std::size_t kHeapSlackBytes = 64 * 1024;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

class Soak : public SoakFixture {};

TEST_F(Soak, RandomInputsKeepTheMatchSoundAndTheHeapFlat) {
    const std::uint64_t seed = EnvNumber("TOLVANE_SOAK_SEED", kDefaultSeed);
    const std::uint64_t count = EnvNumber("TOLVANE_SOAK_INPUTS", kDefaultInputs);
    ASSERT_GT(count, kWarmUpInputs) << "TOLVANE_SOAK_INPUTS must exceed the warm-up";
    RecordProperty("seed", std::to_string(seed));
    RandomInputs inputs(seed);

    std::size_t heapAtFirstLeg = 0, heapHighest = 0, longestHistory = 0, legsMeasured = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const SoakInput input = inputs.Next(board->match.State());
        const std::string problem = Apply(input);
        ASSERT_EQ(problem, "") << "input " << i << " of " << count << " (seed " << seed
                               << "): " << FormatInputs({input})
                               << "\nThe running leg replays from a fresh start as this case of "
                                  "kReplays in tests/soak/replay_test.cpp:\n    "
                               << ReplayCaseLine(seed, i, FormatInputs(LegReplay()),
                                                 ", " + std::to_string(LegReplayLegs()));
        longestHistory = std::max(longestHistory, board->match.HistorySize());
        if (i >= kWarmUpInputs && StartedNewLeg()) {
            const std::size_t heap = HeapBytesInUse();
            heapAtFirstLeg = legsMeasured++ == 0 ? heap : heapAtFirstLeg;
            heapHighest = std::max(heapHighest, heap);
        }
    }

    const std::size_t historyBytes = 2 * sizeof(MatchState) * longestHistory;
    std::cout << "soak: " << count << " inputs, seed " << seed << ": " << tally.legs << " legs ("
              << tally.dartWins << " won by a dart, " << tally.typedWins << " by a typed total), "
              << tally.clicks << " clicks, " << tally.beeps << " beeps, " << tally.refusedDigits
              << " digits refused past 180, " << tally.idleEnters << " Enters with nothing typed, "
              << tally.emptyOops << " Oops with an empty history; longest history "
              << longestHistory << "; heap at the first measured leg " << heapAtFirstLeg
              << " bytes, highest " << heapHighest << " over " << legsMeasured << " legs\n";

    EXPECT_GT(legsMeasured, 100u) << "too few new legs to judge the heap";
    EXPECT_LE(heapHighest, heapAtFirstLeg + historyBytes + kHeapSlackBytes)
        << "the heap grew at the new legs by more than the storage of the longest history ("
        << historyBytes << " bytes) and the slack (" << kHeapSlackBytes << " bytes)";
    // The soak must have reached every path it is meant to exercise.
    EXPECT_GT(tally.dartWins, 0);
    EXPECT_GT(tally.typedWins, 0);
    EXPECT_GT(tally.refusedDigits, 0);
    EXPECT_GT(tally.idleEnters, 0);
    EXPECT_GT(tally.emptyOops, 0);
}

}  // namespace
}  // namespace tolvane
