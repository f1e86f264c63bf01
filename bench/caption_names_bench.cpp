// File names from captions: a batch's names for a list of distinct captions
// and for one caption over and over, with the memory the names kept take.
#include "export/button_file_name.h"
#include "peak_memory.h"

#include <benchmark/benchmark.h>

namespace plk {
namespace {

// Arguments: captions; 1: all alike ("Go"), 0: all different.
void BM_CaptionFileNames(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool alike = state.range(1) != 0;
    double peak = 0;
    for (auto _ : state) {
        bench::ResetPeakMemory();
        const double before = bench::PeakMemoryMB();
        TCaptionFileNames names;
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(names.Next(
                alike ? QStringLiteral("Go") : QStringLiteral("Item %1{}Page").arg(i), i));
        peak = bench::PeakMemoryMB() - before;
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["names_MB"] = peak;
}
BENCHMARK(BM_CaptionFileNames)
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace plk
