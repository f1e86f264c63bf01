// The multiple export: 1000 captions x 3 states of the default layout into
// an empty folder, per image type and thread count; and the two halves of
// one button's cost, drawing and encoding.
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "platform/imaging/image_writer.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

namespace plk {
namespace {

QStringList Captions(int n) {
    QStringList captions;
    for (int k = 0; k < n; ++k)
        captions << QStringLiteral("Item %1{}Page %2").arg(k).arg(n - k);
    return captions;
}

// The batch at `scale`: at 2 or 3 each button is also drawn and written at
// that size, so 6000 files. `transparent`: with transparent corners (each
// button drawn twice); `smooth`: the layout with Smooth Edges.
void RunMultiExport(benchmark::State& state, int imageType, int threads, int scale,
                    bool transparent = false, bool smooth = false) {
    TLayoutSet layouts = OpenedAsEditorShowsIt(DefaultLayoutSet());
    layouts.Extras.SmoothEdges = smooth;
    const QStringList captions = Captions(1000);
    std::optional<QTemporaryDir> folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder.reset(); // removing the last run's files is not part of it
        folder.emplace();
        TMultiExportSettings s;
        s.Folder = folder->path();
        s.ImageType = imageType;
        s.Images = TStateImages::OverDown;
        s.Scale = scale;
        s.TransparentCorners = transparent;
        state.ResumeTiming();
        const TMultiExportOutcome out = ExportMultiple(layouts, {}, captions, s, {}, threads);
        if (!out.Result || out.Written.size() != (scale > 1 ? 6000 : 3000))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * 3000);
    state.SetLabel(kExportImageTypes[size_t(imageType)].Extension);
}

// Arguments: image type (index into kExportImageTypes), threads (0: one per core).
void BM_MultiExport1000x3(benchmark::State& state) {
    RunMultiExport(state, int(state.range(0)), int(state.range(1)), 1);
}
BENCHMARK(BM_MultiExport1000x3)
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({0, 0})
    ->Args({5, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Arguments: image type, threads, transparent corners, Smooth Edges.
void BM_MultiExport1000x3Transparent(benchmark::State& state) {
    RunMultiExport(state, int(state.range(0)), int(state.range(1)), 1, state.range(2) != 0,
                   state.range(3) != 0);
}
BENCHMARK(BM_MultiExport1000x3Transparent)
    ->Args({3, 0, 0, 0})
    ->Args({3, 0, 1, 0})
    ->Args({3, 0, 1, 1})
    ->Args({3, 1, 1, 1})
    ->Args({7, 0, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Arguments: image type, threads, scale. Items: the 3000 buttons, each also
// written at the scale.
void BM_MultiExport1000x3Scaled(benchmark::State& state) {
    RunMultiExport(state, int(state.range(0)), int(state.range(1)), int(state.range(2)));
}
BENCHMARK(BM_MultiExport1000x3Scaled)
    ->Args({3, 0, 2})
    ->Args({3, 1, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// One captioned button drawn, as each worker does it.
void BM_DrawCaptionedButton(benchmark::State& state) {
    const TLayoutSet base = OpenedAsEditorShowsIt(DefaultLayoutSet());
    const QStringList captions = Captions(100);
    ButtonComposer composer;
    TDisplayImages images;
    int k = 0;
    for (auto _ : state) {
        TLayoutSet layouts = base;
        TypeCaption(layouts, bstOver, captions[k++ % 100]);
        benchmark::DoNotOptimize(
            composer.RenderButton(bstOver, layouts, SharedShapeOf(layouts.Default), {}, images)
                .ok());
    }
}
BENCHMARK(BM_DrawCaptionedButton)->Unit(benchmark::kMicrosecond);

// One 150 x 45 button encoded, per image type.
void BM_EncodeButton(benchmark::State& state) {
    const TLayoutSet layouts = OpenedAsEditorShowsIt(DefaultLayoutSet());
    ButtonComposer composer;
    TDisplayImages images;
    if (!composer.RenderAll(layouts, SharedShapeOf(layouts.Default), {}, images))
        return state.SkipWithError("not drawn");
    const ImageFormat format = kExportImageTypes[size_t(state.range(0))].Format;
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeImage(format, images.Image2.Image()).ok());
    state.SetLabel(kExportImageTypes[size_t(state.range(0))].Extension);
}
BENCHMARK(BM_EncodeButton)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace plk
