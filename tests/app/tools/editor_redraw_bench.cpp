// A control change through to the redrawn display image, in the main window
// with the default layout: the spin edit's change runs the change handler,
// which stores the controls, redraws the button of the state shown and
// records the change for undo; and an undo step with its redraw.
#include "app/main_form.h"
#include "app/spin_edit.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Editor {
    QTemporaryDir settings;
    plk::test::ScriptedDialogs dialogs;
    std::unique_ptr<plk::TfrmMain> form;
    Editor() {
        plk::MainFormOptions options;
        options.Dialogs = &dialogs;
        options.SettingsFile = settings.filePath("plakorin.ini");
        form = std::make_unique<plk::TfrmMain>(options);
    }
};

// ShadowOffsetValue: one button redrawn (RenderCurrentButton).
void BM_ShadowOffsetChangeRedrawsCurrentButton(benchmark::State& state) {
    Editor editor;
    plk::SpinEdit* spin = editor.form->Controls().ShadowOffsetValue;
    int value = 2;
    for (auto _ : state) {
        value = value == 2 ? 3 : 2;
        spin->setValue(value);
        benchmark::DoNotOptimize(editor.form->DisplayImages().Image1.Image().constBits());
    }
}
BENCHMARK(BM_ShadowOffsetChangeRedrawsCurrentButton)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// btnWidth: all three buttons redrawn (RenderAllButtons).
void BM_WidthChangeRedrawsAllButtons(benchmark::State& state) {
    Editor editor;
    plk::SpinEdit* spin = editor.form->Controls().btnWidth;
    int value = 150;
    for (auto _ : state) {
        value = value == 150 ? 151 : 150;
        spin->setValue(value);
        benchmark::DoNotOptimize(editor.form->DisplayImages().Image3.Image().constBits());
    }
}
BENCHMARK(BM_WidthChangeRedrawsAllButtons)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Undo and redo of a control change: the records put back, the controls
// refilled and all three buttons redrawn, the history walked one step.
void BM_UndoRedoOfAControlChange(benchmark::State& state) {
    Editor editor;
    const int before = editor.form->DefaultLayout().ShadowOffset;
    editor.form->Controls().ShadowOffsetValue->setValue(before + 3);
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            editor.form->Undo1Click();
        else
            editor.form->Redo1Click();
        undo = !undo;
        benchmark::DoNotOptimize(editor.form->DisplayImages().Image1.Image().constBits());
    }
    if (editor.form->DefaultLayout().ShadowOffset != (undo ? before + 3 : before))
        state.SkipWithError("undo went wrong");
}
BENCHMARK(BM_UndoRedoOfAControlChange)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
