// The absurd records drawn at 3x, as `render --scale 3` and
// `export-animated --scale 3` draw them: all three states from a fresh
// composer, and the peak resident memory of the drawing. Also the largest
// button with a picture and letter textures at the readers' size limit.
// The peak must stay under 256 MB on the development machine.
//
// Peak memory: VmHWM, reset before each record through
// /proc/self/clear_refs (the process's baseline included).
#include "peak_memory.h"
#include "support/absurd_records.h"

#include <benchmark/benchmark.h>

#include "platform/imaging/shared_pictures.h"
#include "platform/recycled_image.h"
#include "render/scaled_layout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <malloc.h>

namespace plk {
namespace {

void BM_AbsurdRecordAt3x(benchmark::State& state, const TLayoutSet& layouts) {
    double peak = 0;
    for (auto _ : state) {
        // What an earlier record left must not count: each figure is a run's.
        ReleaseSharedPictures();
        ReleaseRecycledMemory();
        malloc_trim(0);
        bench::ResetPeakMemory();
        // The picture as the command line keeps it: what can land on the button.
        TButtonPictures pictures;
        std::optional<TBitmap> picture;
        if (layouts.Default.ImageFile.Size() > 1)
            if (auto loaded = LoadSharedPictureBitmap(layouts.Default.ImageFile.ToQString()))
                picture = PictureAsShown(*loaded, layouts.Default, SharedShapeOf(layouts.Default));
        ReleaseSharedPictures();
        if (picture) pictures = {&*picture, &*picture, &*picture};
        ButtonComposer composer;
        TDisplayImages images;
        const Status drawn =
            RenderAllScaled(composer, layouts, SharedShapeOf(layouts.Default), pictures, 3, images);
        benchmark::DoNotOptimize(drawn.ok());
        peak = std::max(peak, bench::PeakMemoryMB());
    }
    state.counters["peak_3x_MB"] = peak;
}

// A run-length bitmap of 4096 x 4096 pixels in a few bytes, red but for
// the start of its bottom row.
QByteArray PictureAtTheLimit() {
    QByteArray b = QByteArray::fromHex("424d00000000000000003e000000280000000010000000100000"
                                       "01000800010000000000000000000000000000000200000000000000");
    b += QByteArray::fromHex("0000ff00ff000000"); // palette: red, blue
    b += QByteArray::fromHex("100100000001");     // 16 blue pixels, end of row, end of bitmap
    return b;
}

const bool registered = [] {
    const auto add = [](const std::string& name, const TLayoutSet& layouts) {
        benchmark::RegisterBenchmark(("BM_AbsurdRecordAt3x/" + name).c_str(), BM_AbsurdRecordAt3x,
                                     layouts)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    for (const test::AbsurdRecord& r : test::AbsurdRecords())
        add(r.name, test::AbsurdLayouts(r));
    static QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("limit.bmp"));
    const QString texture = dir.filePath(QStringLiteral("texture.bmp"));
    QFile f(picture), t(texture);
    if (f.open(QIODevice::WriteOnly) && f.write(PictureAtTheLimit()) > 0 &&
        t.open(QIODevice::WriteOnly) && t.write(PictureAtTheLimit()) > 0) {
        f.close();
        t.close();
        TLayoutSet set = DefaultLayoutSet();
        for (int s : {bstDefault, bstOver, bstDown}) {
            TButtonLayout& L = set.ForState(s);
            test::HeavyBase(L);
            L.ImageFile = picture;
            L.ImageX = -20;
            L.Text1BackgroundFile = texture;
            L.Text2BackgroundFile = texture;
        }
        add("pictures_at_the_limit", set);
    }
    return true;
}();

} // namespace
} // namespace plk
