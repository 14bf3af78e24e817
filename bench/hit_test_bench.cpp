// Cost of the hit-test over every pixel of the board window's 638 x 478 client area.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "geometry/board_segments.h"

namespace tolvane {
namespace {

constexpr std::int32_t kClientWidth = 638;
constexpr std::int32_t kClientHeight = 478;

void HitTestEveryClientPixel(benchmark::State& benchState) {
    for (auto _ : benchState) {
        for (std::int32_t y = 0; y < kClientHeight; ++y) {
            for (std::int32_t x = 0; x < kClientWidth; ++x) {
                benchmark::DoNotOptimize(HitTest(x, y));
            }
        }
    }
    benchState.SetItemsProcessed(benchState.iterations() * kClientWidth * kClientHeight);
}
BENCHMARK(HitTestEveryClientPixel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvane
