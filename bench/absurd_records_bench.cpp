// Records no dialog can make (huge fonts, effect lengths, offsets, every
// 32-bit field at its extremes, all at once) and the costliest ones within
// the dialog's ranges or just beyond (large raised letters with diffuse
// shadows, long walls over 150 different characters): each state of each record is
// drawn from a fresh composer as the editor draws it after Open, and the
// benchmark reports the slowest state and the peak resident memory of the
// drawing. Both must stay under 0.25 s and 256 MB on the development
// machine, whatever the values.
//
// Peak memory: the kernel's high-water mark (VmHWM), reset before each
// record through /proc/self/clear_refs, so each figure is that record's own
// peak (the process's baseline included).
#include "peak_memory.h"
#include "support/absurd_records.h"

#include <benchmark/benchmark.h>

#include "model/control_binding.h"
#include "model/layout_file.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <ctime>

namespace plk {
namespace {

// CPU time of this thread: the machine is shared, so wall time alone
// overstates what a drawing costs.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_AbsurdRecord(benchmark::State& state, const TLayoutSet& layouts) {
    const TSharedShape shape = SharedShapeOf(layouts.Default);
    double slowest = 0, slowestCpu = 0, peak = 0;
    for (auto _ : state) {
        bench::ResetPeakMemory();
        ButtonComposer composer;
        TDisplayImages images;
        for (int s : {bstDefault, bstOver, bstDown}) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadSeconds();
            const Status drawn = composer.RenderButton(s, layouts, shape, {}, images);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            benchmark::DoNotOptimize(drawn.ok());
            slowest = std::max(slowest, took.count());
            slowestCpu = std::max(slowestCpu, ThreadSeconds() - cpuStart);
        }
        peak = std::max(peak, bench::PeakMemoryMB());
    }
    state.counters["slowest_state_s"] = slowest;
    state.counters["slowest_state_cpu_s"] = slowestCpu;
    state.counters["peak_MB"] = peak;
}

const bool registered = [] {
    const auto add = [](const std::string& name, const TLayoutSet& layouts) {
        benchmark::RegisterBenchmark(("BM_AbsurdRecord/" + name).c_str(), BM_AbsurdRecord, layouts)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    for (const test::AbsurdRecord& r : test::AbsurdRecords())
        add(r.name, test::AbsurdLayouts(r));
    // The fuzz findings as the editor shows them right after Open.
    const QDir findings(QStringLiteral(PLAKORIN_FUZZ_FINDINGS_DIR));
    for (const QString& file :
         findings.entryList({QStringLiteral("*.PL4")}, QDir::Files, QDir::Name))
        if (const auto read = ReadLayoutFile(findings.filePath(file)))
            add("fuzz/" + file.toStdString(), OpenedAsEditorShowsIt(*read));
    return true;
}();

} // namespace
} // namespace plk
