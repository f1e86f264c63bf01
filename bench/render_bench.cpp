// Rendering costs: every gradient style at the default button size and at
// the largest, and the redraw of all three buttons, with hard and with smooth
// edges.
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
// body of the given layout GradientType (1..13; 0: the solid default body),
// shape from the second argument, smooth edges when the third is 1.
void BM_RenderAll(benchmark::State& state) {
    TLayoutSet layouts = DefaultLayoutSet();
    layouts.Extras.SmoothEdges = state.range(2) == 1;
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
    ->ArgsProduct({benchmark::CreateDenseRange(1, 13, 1), {0}, {0}})
    ->ArgsProduct({{0, 1, 3, 11}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The same while the size changes at every drawing (a width dragged in the
// editor), so that no edge coverage worked out before can be reused: solid
// body, shape from the first argument, smooth edges when the second is 1.
void BM_RenderAllResized(benchmark::State& state) {
    TLayoutSet layouts = DefaultLayoutSet();
    layouts.Extras.SmoothEdges = state.range(1) == 1;
    ButtonComposer composer;
    TDisplayImages images;
    int step = 0;
    for (auto _ : state) {
        const TSharedShape shape{120 + step++ % 64, 45, int(state.range(0)), 25};
        const Status s = composer.RenderAll(layouts, shape, {}, images);
        benchmark::DoNotOptimize(s.ok());
    }
}
BENCHMARK(BM_RenderAllResized)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The bodies alone of the largest button (900 x 900) with an outline and a
// shadow, hard and smooth: the painters' own cost, without the text.
void BM_LargeBody(benchmark::State& state) {
    TButtonLayout L = DefaultLayoutSet().Default;
    L.Width = L.Height = 900;
    L.GradientType = int32_t(state.range(0));
    L.OutlineWidth = 3;
    const TSharedShape shape{900, 900, int(state.range(1)), 300};
    const ShapeEdges edges = state.range(2) == 1 ? ShapeEdges::Smooth : ShapeEdges::Hard;
    TBitmap b(900, 900);
    for (auto _ : state) {
        DrawLayoutBody(b, L, shape, edges);
        benchmark::DoNotOptimize(b.Image().constBits());
    }
}
BENCHMARK(BM_LargeBody)->ArgsProduct({{0, 3}, {1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace plk
