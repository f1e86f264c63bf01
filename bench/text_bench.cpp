// Drawing text with the text effects engine. Warm runs reuse the glyph
// cache, as every redraw of the editor does; cold runs start from an empty
// engine and so include rendering the glyphs. Targets with a warm cache:
// "Default" with the default layout settings under 30 µs; the three default
// buttons with their text (RenderAllButtons) under 1 ms.
#include "model/layout_defaults.h"
#include "render/composer.h"
#include "render/text_lines.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace plk;

// The Default button's line 1 applied to a 150 x 45 button, brush clear.
struct DefaultLine {
    TBitmap work{150, 45};
    TFont3D effect;
    TButtonLayout layout = DefaultLayoutSet().Default;
    DefaultLine() {
        work.Image().fill(Qt::blue);
        work.Canvas().Brush.Style = TBrushStyle::bsClear;
        (void)ApplyText1Style(layout, work.Canvas().Font, effect); // no texture to read
    }
};

void BM_DefaultWarm(benchmark::State& state) {
    DefaultLine line;
    TextEngine engine;
    engine.TextOut3D(line.work.Canvas(), 0, 0, "Default", line.effect);
    for (auto _ : state)
        engine.TextOut3D(line.work.Canvas(), 0, 0, "Default", line.effect);
}
BENCHMARK(BM_DefaultWarm)->Unit(benchmark::kMicrosecond);

void BM_DefaultCold(benchmark::State& state) {
    DefaultLine line;
    TextEngine engine;
    for (auto _ : state) {
        engine.Reset();
        engine.TextOut3D(line.work.Canvas(), 0, 0, "Default", line.effect);
    }
}
BENCHMARK(BM_DefaultCold)->Unit(benchmark::kMicrosecond);

// A white canvas with a clear brush: the text is drawn over what is there.
TBitmap WhiteCanvas(int width, int height) {
    TBitmap work(width, height);
    work.Image().fill(Qt::white);
    work.Canvas().Brush.Style = TBrushStyle::bsClear;
    return work;
}

// 75 characters at 46 points with a diffuse shadow on a wide canvas.
void BM_LongLineDiffuse46(benchmark::State& state) {
    TBitmap work = WhiteCanvas(2600, 90);
    TButtonLayout layout = DefaultLayoutSet().Default;
    layout.Text1Effect.FontSize = 46;
    layout.Text1Effect.ShadowStyle = 2; // diffuse
    TFont3D effect;
    (void)ApplyText1Style(layout, work.Canvas().Font, effect); // no texture to read
    std::string text;
    for (int i = 0; text.size() < 75; ++i)
        text += char('A' + i % 58);
    TextEngine engine;
    const bool warm = state.range(0) != 0;
    engine.TextOut3D(work.Canvas(), 0, 0, text, effect);
    for (auto _ : state) {
        if (!warm) engine.Reset();
        engine.TextOut3D(work.Canvas(), 0, 0, text, effect);
    }
    state.SetLabel(warm ? "warm" : "cold");
}
BENCHMARK(BM_LongLineDiffuse46)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The text steps of the three default buttons, as RenderAllButtons runs them.
void BM_ThreeDefaultButtonsText(benchmark::State& state) {
    const TLayoutSet layouts = DefaultLayoutSet();
    ButtonTextRenderer text;
    TBitmap work(150, 45);
    work.Canvas().Brush.Style = TBrushStyle::bsClear;
    for (auto _ : state)
        for (int s : {bstDefault, bstOver, bstDown})
            text.DrawTextLines(work.Canvas(), layouts.ForState(s));
}
BENCHMARK(BM_ThreeDefaultButtonsText)->Unit(benchmark::kMicrosecond);

// A line whose box is far larger than what its cells cover: a few letters
// spread by a wide character margin over the largest button. Composing it
// costs what the cells cover, not the box.
void BM_SparseWideLineWarm(benchmark::State& state) {
    TBitmap work = WhiteCanvas(900, 900);
    TButtonLayout layout = DefaultLayoutSet().Default;
    layout.Text1Effect.FontSize = 40;
    layout.Text1Effect.CharacterMargin = 140;
    layout.Text1Effect.ShadowStyle = 1; // sharp
    TFont3D effect;
    (void)ApplyText1Style(layout, work.Canvas().Font, effect); // no texture to read
    TextEngine engine;
    engine.TextOut3D(work.Canvas(), 0, 300, "Wide", effect);
    for (auto _ : state)
        engine.TextOut3D(work.Canvas(), 0, 300, "Wide", effect);
}
BENCHMARK(BM_SparseWideLineWarm)->Unit(benchmark::kMicrosecond);

// The three buttons of a layout whose letters are far too large to keep
// (raised, wall 300, altitude 600, diffuse shadow) on the largest button.
// Warm: redrawn as after a colour change, each letter's visible part
// already painted once. Cold: a new engine each time, as the first drawing
// of a new font setting.
void BM_LargeLettersThreeButtons(benchmark::State& state) {
    TLayoutSet layouts = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown}) {
        TTextEffectSettings& e = layouts.ForState(s).Text1Effect;
        e.FontSize = 60;
        e.Site = 2;
        e.ShadowStyle = 2;
        e.BorderHeight = 300;
        e.Altitude = 600;
        layouts.ForState(s).Text1 = QStringLiteral("Go");
    }
    TSharedShape shape = SharedShapeOf(layouts.Default);
    shape.Width = shape.Height = 900;
    const bool warm = state.range(0) != 0;
    TDisplayImages images;
    auto composer = std::make_unique<ButtonComposer>();
    if (!composer->RenderAll(layouts, shape, {}, images)) return state.SkipWithError("not drawn");
    for (auto _ : state) {
        if (!warm) composer = std::make_unique<ButtonComposer>();
        benchmark::DoNotOptimize(composer->RenderAll(layouts, shape, {}, images).ok());
    }
    state.SetLabel(warm ? "warm" : "cold");
}
BENCHMARK(BM_LargeLettersThreeButtons)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A caption of 40 Chinese characters (not one of them in the line's font:
// all from the font the font configuration falls back to).
const QString kChineseCaption =
    QStringLiteral("欢迎光临我们的网上商店今天所有商品八折优惠请点击这里查看更多详情"
                   "立即购买吧优惠多");

// The caption's line raised with a diffuse shadow at 24 points, on a canvas
// wide enough for it.
struct ChineseLine {
    TBitmap Work = WhiteCanvas(1600, 60);
    TFont3D Effect;
    ChineseLine() {
        TButtonLayout layout = DefaultLayoutSet().Default;
        layout.Text1Effect.FontSize = 24;
        layout.Text1Effect.Site = 2;                               // raised
        layout.Text1Effect.ShadowStyle = 2;                        // diffuse
        (void)ApplyText1Style(layout, Work.Canvas().Font, Effect); // no texture to read
    }
};

// That caption raised with a diffuse shadow at 24 points. Cold: a new engine each time, so shaping
// and every glyph's cell are included; warm: redrawn as at every editor change. Targets: cold under
// 20 ms, warm under 1 ms.
void BM_ChineseCaptionRaisedDiffuse24(benchmark::State& state) {
    ChineseLine line;
    TBitmap& work = line.Work;
    TFont3D& effect = line.Effect;
    const QString& text = kChineseCaption;
    if (text.size() != 40) return state.SkipWithError("not 40 characters");
    TextEngine engine;
    const bool warm = state.range(0) != 0;
    engine.TextOut3D(work.Canvas(), 0, 0, engine.Shape(work.Canvas().Font, text), effect);
    for (auto _ : state) {
        if (!warm) engine.Reset();
        engine.TextOut3D(work.Canvas(), 0, 0, engine.Shape(work.Canvas().Font, text), effect);
    }
    state.SetLabel(warm ? "warm" : "cold");
}
BENCHMARK(BM_ChineseCaptionRaisedDiffuse24)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same caption cold, its cells taken from a cache folder (as a second
// run of plakorin-cli takes them): shaping, planning and reading the files.
void BM_ChineseCaptionFromCacheFolder(benchmark::State& state) {
    const QTemporaryDir folder;
    if (!folder.isValid()) return state.SkipWithError("no temporary folder");
    ChineseLine line;
    TBitmap& work = line.Work;
    TFont3D& effect = line.Effect;
    const QString& text = kChineseCaption;
    TextEngine engine;
    engine.SetShapedCellFolder(folder.path());
    engine.TextOut3D(work.Canvas(), 0, 0, engine.Shape(work.Canvas().Font, text), effect);
    if (!engine.SaveShapedCells()) return state.SkipWithError("cells not saved");
    for (auto _ : state) {
        engine.Reset();
        engine.TextOut3D(work.Canvas(), 0, 0, engine.Shape(work.Canvas().Font, text), effect);
    }
    if (engine.ShapedCells().Rendered() != 0) state.SkipWithError("cells drawn, not read");
}
BENCHMARK(BM_ChineseCaptionFromCacheFolder)->Unit(benchmark::kMicrosecond);

// Shaping alone of the same caption (layout, fallback, HarfBuzz), as a
// line is shaped once for the engine and once for the editor's report of
// characters no font has.
void BM_ShapeChineseCaption(benchmark::State& state) {
    TFont font;
    font.SetSize(24);
    const QString& text = kChineseCaption;
    for (auto _ : state)
        benchmark::DoNotOptimize(ShapeText(font, text).Glyphs.size());
}
BENCHMARK(BM_ShapeChineseCaption)->Unit(benchmark::kMicrosecond);

// RenderAllButtons of the default layouts: bodies, shadows, outlines and text.
void BM_RenderAllDefaultButtons(benchmark::State& state) {
    const TLayoutSet layouts = DefaultLayoutSet();
    const TSharedShape shape = SharedShapeOf(layouts.Default);
    ButtonComposer composer;
    TDisplayImages images;
    if (!composer.RenderAll(layouts, shape, {}, images)) return state.SkipWithError("not drawn");
    for (auto _ : state)
        benchmark::DoNotOptimize(composer.RenderAll(layouts, shape, {}, images).ok());
}
BENCHMARK(BM_RenderAllDefaultButtons)->Unit(benchmark::kMicrosecond);

} // namespace
