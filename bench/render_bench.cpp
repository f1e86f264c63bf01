// Rendering costs: every gradient style at the default button size and at
// the largest, and the redraw of all three buttons.
#include "model/layout_defaults.h"
#include "platform/tbitmap.h"
#include "render/composer.h"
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

// RenderAllButtons for the three default 150 x 45 buttons with a gradient
// body of the given layout GradientType (1..13), shape from the second argument.
void BM_RenderAll(benchmark::State& state) {
    TLayoutSet layouts = DefaultLayoutSet();
    for (TButtonLayout* l : {&layouts.Default, &layouts.Over, &layouts.Down})
        l->GradientType = int32_t(state.range(0));
    const TSharedShape shape{150, 45, int(state.range(1)), 25};
    ButtonComposer composer;
    TDisplayImages images;
    for (auto _ : state) {
        const Status s = composer.RenderAll(layouts, shape, {}, images);
        benchmark::DoNotOptimize(s.ok());
    }
}
BENCHMARK(BM_RenderAll)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 13, 1), {0}})
    ->ArgsProduct({{1, 3, 11}, {1, 2}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace plk
