// Export Animated: three buttons drawn by the composer, each state with its
// own gradient (so the GIF has more than 256 colours per frame to reduce),
// at a button's usual size (150 x 45) and at the largest (900 x 900); and
// the largest drawn at three times its size as a WebP, with the peak
// resident memory and the file's size.
#include "export/animated_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "platform/imaging/shared_pictures.h"
#include "platform/recycled_image.h"
#include "render/scaled_layout.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <optional>

namespace {

using plk::AnimationFormat;

plk::TLayoutSet LayoutsOf(int side) {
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
    return plk::OpenedAsEditorShowsIt(set);
}

plk::TDisplayImages DrawButtons(int side) {
    const plk::TLayoutSet opened = LayoutsOf(side);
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

void ResetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// A figure of /proc/self/status ("VmHWM:", "VmRSS:") in megabytes.
double StatusMB(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray name(field);
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The largest buttons at 3x (2700 x 2700), as `export-animated --scale 3
// --format webp` writes them: lossless or lossy, opaque or with transparent
// corners. The peak counts the process and the three buttons (drawn_MB
// before the export), drawn afresh each time and given up as their frames
// are made.
void BM_ExportWebpAt3x(benchmark::State& state) {
    const bool lossy = state.range(0) != 0, transparent = state.range(1) != 0;
    const plk::TLayoutSet layouts = LayoutsOf(900);
    const plk::TSharedShape shape = plk::SharedShapeOf(layouts.Default);
    const plk::AnimationChoice all;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("anim.webp"));
    double peak = 0, drawn = 0;
    for (auto _ : state) {
        plk::TDisplayImages images;
        std::optional<plk::TCornerSource> corners;
        {
            plk::ButtonComposer composer;
            (void)plk::RenderAllScaled(composer, layouts, shape, {}, 3, images);
            if (transparent) corners = plk::ScaledCornerSource(composer, layouts, shape, {}, 3);
        }
        // What the drawing kept, let go as plakorin-cli lets it go.
        plk::ReleaseSharedPictures();
        plk::ReleaseRecycledMemory();
        malloc_trim(0);
        ResetPeak();
        drawn = StatusMB("VmRSS:");
        const plk::Status s =
            plk::ExportAnimatedButtons(file, std::move(images), all, plk::AnimationFormat::WebP,
                                       corners ? &*corners : nullptr, lossy);
        if (!s) state.SkipWithError(qPrintable(s.message()));
        peak = std::max(peak, StatusMB("VmHWM:"));
    }
    state.counters["drawn_MB"] = drawn; // the process with the three buttons
    state.counters["peak_MB"] = peak;
    state.counters["file_bytes"] = double(QFile(file).size());
}
BENCHMARK(BM_ExportWebpAt3x)
    ->ArgNames({"lossy", "transparent"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
