// The text effect dialog's preview, redrawn after a control change: the
// controls read, the settings mapped onto the dialog's font and TFont3D,
// the text measured and drawn on the button face colour, the picture shown.
// Cold runs start from an empty glyph cache, as the first draw after a new
// size or style does; warm runs change the face colour, which renders no
// glyph. Targets: 20 characters at 50 points, raised with a diffuse shadow,
// cold 10 ms and warm 2 ms; "Default" at 16 points warm 0.3 ms.
#include "app/color_box.h"
#include "app/font_settings_form.h"
#include "app/qt_user_dialogs.h"
#include "app/spin_edit.h"
#include "model/layout_defaults.h"
#include "text3d/text_engine.h"

#include <QLabel>
#include <benchmark/benchmark.h>

namespace {

using namespace plk;

struct Preview {
    QtUserDialogs dialogs;
    TextEngine engine;
    TfrmFontSettings form{dialogs, engine, {}, nullptr};

    Preview(const TTextEffectSettings& settings, const QString& text) {
        form.LoadingSettings = true;
        form.LoadSettings(settings, {}, text);
        form.LoadingSettings = false;
        form.FontColorChange();
    }
    // The user picks another face colour.
    void ToggleFaceColor(bool red) {
        ColorBox* box = form.Controls().FontColor;
        box->SetSelected(red ? clRed : clBlue);
        emit box->ColorChanged();
        benchmark::DoNotOptimize(form.Controls().Image1->pixmap().cacheKey());
    }
};

TTextEffectSettings RaisedDiffuse50() {
    TTextEffectSettings e = DefaultLayoutSet().Default.Text1Effect;
    e.FontSize = 50;
    e.Site = 2;        // "Raised"
    e.ShadowStyle = 2; // "Diffuse"
    return e;
}

const QString kTwentyCharacters = QStringLiteral("Raised Diffuse Text!");

void BM_Preview50RaisedDiffuseCold(benchmark::State& state) {
    Preview preview(RaisedDiffuse50(), kTwentyCharacters);
    SpinEdit* size = preview.form.Controls().FontSize;
    int points = 50;
    for (auto _ : state) {
        state.PauseTiming();
        preview.engine.Reset(); // no glyph of any size left
        points = points == 50 ? 49 : 50;
        state.ResumeTiming();
        size->setValue(points);
        benchmark::DoNotOptimize(preview.form.Controls().Image1->pixmap().cacheKey());
    }
}
BENCHMARK(BM_Preview50RaisedDiffuseCold)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_Preview50RaisedDiffuseWarm(benchmark::State& state) {
    Preview preview(RaisedDiffuse50(), kTwentyCharacters);
    bool red = false;
    for (auto _ : state)
        preview.ToggleFaceColor(red = !red);
}
BENCHMARK(BM_Preview50RaisedDiffuseWarm)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_PreviewDefault16Warm(benchmark::State& state) {
    Preview preview(DefaultLayoutSet().Default.Text1Effect, QStringLiteral("Default"));
    bool red = false;
    for (auto _ : state)
        preview.ToggleFaceColor(red = !red);
}
BENCHMARK(BM_PreviewDefault16Warm)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
