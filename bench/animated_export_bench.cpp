// Export Animated: three buttons drawn by the composer, each state with its
// own gradient (so the GIF has more than 256 colours per frame to reduce),
// at a button's usual size (150 x 45) and at the largest (900 x 900).
#include "export/animated_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using plk::AnimationFormat;

plk::TDisplayImages DrawButtons(int side) {
    plk::TLayoutSet set = plk::DefaultLayoutSet();
    const int gradients[] = {2, 4, 12};
    for (int s : {plk::bstDefault, plk::bstOver, plk::bstDown}) {
        plk::TButtonLayout& l = set.ForState(s);
        l.GradientType = gradients[s - 1];
        l.GradientColor = plk::clYellow;
        if (side > 0) {
            l.Width = side;
            l.Height = side;
        }
    }
    const plk::TLayoutSet opened = plk::OpenedAsEditorShowsIt(set);
    plk::ButtonComposer composer;
    plk::TDisplayImages images;
    (void)composer.RenderAll(opened, plk::SharedShapeOf(opened.Default), {}, images);
    return images;
}

const plk::TDisplayImages& Buttons(int large) {
    static const plk::TDisplayImages small = DrawButtons(0);
    static const plk::TDisplayImages big = DrawButtons(900);
    return large ? big : small;
}

void SetArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"webp", "large"});
    for (int webp : {0, 1})
        for (int large : {0, 1})
            b->Args({webp, large});
    b->Unit(benchmark::kMillisecond);
}

// The file's bytes in memory: the three frames reduced and compressed.
void BM_EncodeThreeFrames(benchmark::State& state) {
    const auto format = state.range(0) ? AnimationFormat::WebP : AnimationFormat::Gif;
    const plk::TDisplayImages& images = Buttons(int(state.range(1)));
    const plk::AnimationChoice all;
    for (auto _ : state) {
        auto bytes = plk::EncodeAnimatedButtons(images, all, format);
        if (!bytes) state.SkipWithError(qPrintable(bytes.message()));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EncodeThreeFrames)->Apply(SetArgs);

// The whole export as the editor runs it, the atomic write included.
void BM_ExportThreeFrames(benchmark::State& state) {
    const auto format = state.range(0) ? AnimationFormat::WebP : AnimationFormat::Gif;
    const plk::TDisplayImages& images = Buttons(int(state.range(1)));
    const plk::AnimationChoice all;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("anim"));
    for (auto _ : state) {
        const plk::Status s = plk::ExportAnimatedButtons(file, images, all, format);
        if (!s) state.SkipWithError(qPrintable(s.message()));
    }
}
BENCHMARK(BM_ExportThreeFrames)->Apply(SetArgs);

} // namespace
