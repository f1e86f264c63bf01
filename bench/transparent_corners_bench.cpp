// Transparent corners and WebP: the 1000 captions x 3 states batch of the
// multiple export with them, against the same batch of opaque PNGs
// (BM_MultiExport1000x3 in multi_export_bench.cpp), and the corners of one
// button on their own.
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "render/transparent_corners.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

namespace plk {
namespace {

TLayoutSet RoundedLayouts() {
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Shape = 1;
    set.Default.RoundedValue = 30;
    return OpenedAsEditorShowsIt(set);
}

// Arguments: format (ImageFormat), transparent corners (0/1), lossy WebP
// (0/1), scale (1: the 3000 buttons; 2: each also written at twice its size).
void BM_RoundedExport1000x3(benchmark::State& state) {
    const TLayoutSet layouts = RoundedLayouts();
    QStringList captions;
    for (int k = 0; k < 1000; ++k)
        captions << QStringLiteral("Item %1{}Page %2").arg(k).arg(1000 - k);
    std::optional<QTemporaryDir> folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder.reset();
        folder.emplace();
        TMultiExportSettings s;
        s.Folder = folder->path();
        s.ImageType = ExportImageTypeOf(ImageFormat(state.range(0)));
        s.Images = TStateImages::OverDown;
        s.TransparentCorners = state.range(1) != 0;
        s.WebpLossy = state.range(2) != 0;
        s.Scale = int(state.range(3));
        state.ResumeTiming();
        const TMultiExportOutcome out = ExportMultiple(layouts, {}, captions, s);
        if (!out.Result || out.Written.size() != (s.Scale > 1 ? 6000 : 3000))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * 3000);
    state.SetLabel(
        QStringLiteral("%1%2%3 x%4")
            .arg(QLatin1String(
                     kExportImageTypes[size_t(ExportImageTypeOf(ImageFormat(state.range(0))))]
                         .Extension),
                 state.range(1) ? QStringLiteral(" transparent") : QString(),
                 state.range(2) ? QStringLiteral(" lossy") : QString())
            .arg(state.range(3))
            .toStdString());
}
BENCHMARK(BM_RoundedExport1000x3)
    ->Args({int(ImageFormat::Png), 0, 0, 1})
    ->Args({int(ImageFormat::Png), 1, 0, 1})
    ->Args({int(ImageFormat::Png), 0, 0, 2})
    ->Args({int(ImageFormat::Png), 1, 0, 2})
    ->Args({int(ImageFormat::Webp), 0, 0, 1})
    ->Args({int(ImageFormat::Webp), 1, 0, 1})
    ->Args({int(ImageFormat::Webp), 1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// The alpha of one 150 x 45 rounded button from its two drawings: every
// pixel of both looked at.
void BM_TransparentCorners(benchmark::State& state) {
    const TLayoutSet layouts = RoundedLayouts();
    const TSharedShape shape = SharedShapeOf(layouts.Default);
    ButtonComposer composer;
    TDisplayImages images, overContrast;
    if (!composer.RenderAll(layouts, shape, {}, images) ||
        !composer.RenderAll(OverContrastKeys(layouts), shape, {}, overContrast))
        return state.SkipWithError("not drawn");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            WithTransparentCorners(images.Image2, overContrast.Image2, layouts, bstOver, shape));
}
BENCHMARK(BM_TransparentCorners)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace plk
