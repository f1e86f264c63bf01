// Layout documents: turning three records into the JSON text and back, and
// the whole read and write of a .plk file through the file system. Each must
// stay under 1 ms, so opening, saving and every `plakorin-cli` run pay
// nothing noticeable for the text format. A write waits for the disk (the
// file is synced before it replaces the old one): the .PL4 write beside it
// shows what that wait alone costs on the machine.
#include <benchmark/benchmark.h>

#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "model/layout_file.h"

#include <QTemporaryDir>

namespace plk {
namespace {

// A layout with every text full and paths beneath the document's folder.
TLayoutSet Busy(const QString& folder) {
    TLayoutSet set = DefaultLayoutSet();
    for (TButtonLayout* l : {&set.Default, &set.Over, &set.Down}) {
        l->Text1 = QString(75, QChar(0xE9));
        l->Text2 = QString(75, QLatin1Char('"'));
        l->ImageFile = folder + QStringLiteral("/pictures/button.png");
        l->Text1BackgroundFile = QStringLiteral("/elsewhere/texture.bmp");
    }
    return set;
}

void BM_LayoutDocumentWriteText(benchmark::State& state) {
    const TLayoutSet set = Busy(QStringLiteral("/docs"));
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutDocumentJson(set, QStringLiteral("/docs")));
}
BENCHMARK(BM_LayoutDocumentWriteText)->Unit(benchmark::kMicrosecond);

void BM_LayoutDocumentReadText(benchmark::State& state) {
    const QByteArray json =
        LayoutDocumentJson(Busy(QStringLiteral("/docs")), QStringLiteral("/docs"));
    for (auto _ : state) {
        auto read = ParseLayoutDocument(json, QStringLiteral("/docs"));
        if (!read) state.SkipWithError("the document did not read back");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_LayoutDocumentReadText)->Unit(benchmark::kMicrosecond);

void BM_LayoutDocumentWriteFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.plk"));
    const TLayoutSet set = Busy(dir.path());
    for (auto _ : state)
        if (!WriteLayoutDocument(file, set))
            state.SkipWithError("the document could not be written");
}
BENCHMARK(BM_LayoutDocumentWriteFile)->Unit(benchmark::kMicrosecond);

void BM_LayoutFileWriteFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.PL4"));
    const TLayoutSet set = Busy(dir.path());
    for (auto _ : state)
        if (!WriteLayoutFile(file, set))
            state.SkipWithError("the layout file could not be written");
}
BENCHMARK(BM_LayoutFileWriteFile)->Unit(benchmark::kMicrosecond);

void BM_LayoutDocumentReadFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.plk"));
    if (!WriteLayoutDocument(file, Busy(dir.path())))
        state.SkipWithError("the document could not be written");
    for (auto _ : state) {
        auto read = ReadLayoutDocument(file);
        if (!read) state.SkipWithError("the document did not read back");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_LayoutDocumentReadFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace plk
