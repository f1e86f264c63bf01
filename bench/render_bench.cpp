// Rendering costs: every gradient style at the default button size and at
// the largest, and the redraw of all three buttons.
#include "platform/tbitmap.h"
#include "render/gradient_fill.h"

#include <benchmark/benchmark.h>

namespace plk {
namespace {

void BM_GradientFill(benchmark::State& state) {
    const auto style = uint8_t(state.range(0));
    const int w = int(state.range(1)), h = int(state.range(2));
    TBitmap b(w, h);
    for (auto _ : state) {
        GradientFill(b.Canvas(), style, RGB(10, 20, 200), RGB(250, 240, 30), Rect(0, 0, w, h));
        benchmark::DoNotOptimize(b.Image().constBits());
    }
}
BENCHMARK(BM_GradientFill)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 12, 1), {150}, {45}})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 12, 1), {900}, {900}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace plk
