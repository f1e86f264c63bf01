// The glyph disk cache: saving and loading one set of the 26 capitals at 16
// points, each under the pair's lock file. items_per_second counts pairs.
// On a local disk a load takes about half a millisecond (the lock file most
// of it) and a save under two (the atomic replacements): both far less than
// rendering the 26 cells afresh (glyph_bench).
#include "text3d/disk_cache.h"
#include "text3d/text_engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace plk;

struct RenderedSet {
    QTemporaryDir folder;
    TextEngine engine;
    TFont font;
    TFont3D effect;
    RenderedSet() {
        font.SetSize(16);
        engine.TextWidth3D(font, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", effect);
    }
    const TSmoothZeichensatz& Set() { return *engine.CharSets().CharSet(1); }
};

void BM_SaveCharSet(benchmark::State& state) {
    RenderedSet r;
    for (auto _ : state)
        if (!SaveCharSetFiles(r.folder.path(), r.Set())) state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveCharSet)->Unit(benchmark::kMicrosecond);

void BM_LoadCharSet(benchmark::State& state) {
    RenderedSet r;
    if (!SaveCharSetFiles(r.folder.path(), r.Set())) state.SkipWithError("save failed");
    TSmoothZeichensatz& set = *r.engine.CharSets().CharSet(1);
    for (auto _ : state) {
        const Result<TDiskLoad> loaded = LoadCharSetFiles(r.folder.path(), set);
        if (!loaded || *loaded != TDiskLoad::Loaded) state.SkipWithError("load failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadCharSet)->Unit(benchmark::kMicrosecond);

} // namespace
