// Every built-in style drawn in its three states, as the gallery and a new
// layout from a style draw them: warm (the glyphs already cached, as after
// the first drawing), one style per benchmark.
#include "model/layout_styles.h"
#include "render/composer.h"

#include <benchmark/benchmark.h>

namespace plk {
namespace {

void BM_StyleThreeStates(benchmark::State& state, const TLayoutStyle& style) {
    const Result<TLayoutSet> layouts = ReadStyle(style);
    if (!layouts) {
        state.SkipWithError(layouts.message().toStdString().c_str());
        return;
    }
    ButtonComposer composer;
    TDisplayImages images;
    const TSharedShape shape = SharedShapeOf(layouts->Default);
    if (!composer.RenderAll(*layouts, shape, {}, images)) state.SkipWithError("cannot draw");
    for (auto _ : state) {
        const Status s = composer.RenderAll(*layouts, shape, {}, images);
        benchmark::DoNotOptimize(images.Image3.Image().constBits());
        if (!s) state.SkipWithError("cannot draw");
    }
    state.SetItemsProcessed(state.iterations() * 3);
}

// Registered at start-up, one per style of the source tree's index.
const bool registered = [] {
    static const Result<std::vector<TLayoutStyle>> styles =
        ReadStyleIndex(QStringLiteral(PLAKORIN_SOURCE_DIR "/data/styles"));
    if (!styles) return false;
    for (const TLayoutStyle& s : *styles)
        benchmark::RegisterBenchmark(("BM_StyleThreeStates/" + s.Name.toStdString()).c_str(),
                                     [&s](benchmark::State& st) { BM_StyleThreeStates(st, s); })
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
} // namespace plk
