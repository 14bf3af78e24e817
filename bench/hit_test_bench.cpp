// Cost of the hit-test over every pixel of the board window's 638 x 478 client area.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "geometry/hit_test.h"

namespace {

constexpr std::int32_t ClientWidth = 638;
constexpr std::int32_t ClientHeight = 478;

void HitTestEveryClientPixel(benchmark::State& benchState) {
    for (auto _ : benchState) {
        for (std::int32_t y = 0; y < ClientHeight; ++y) {
            for (std::int32_t x = 0; x < ClientWidth; ++x) {
                benchmark::DoNotOptimize(HitTest(x, y));
            }
        }
    }
    benchState.SetItemsProcessed(benchState.iterations() * ClientWidth * ClientHeight);
}
BENCHMARK(HitTestEveryClientPixel)->Unit(benchmark::kMillisecond);

}  // namespace
