// Rendering glyph cells: the characters of "Default" with every site and
// shadow style, at 16 and 46 points, with and without oversampling.
// items_per_second counts glyphs; a 16-point diffuse glyph without
// oversampling should take well under half a millisecond.
#include "text3d/glyph_effects.h"

#include <benchmark/benchmark.h>

namespace {

using namespace plk;

void BM_RenderDefault(benchmark::State& state) {
    TFont font;
    font.SetSize(int(state.range(2)));
    TFont3D effect;
    effect.SetSite(TSmoothFontSite(state.range(0)));
    effect.Shadow().SetStyle(TSmoothFontShadowStyle(state.range(1)));
    effect.SetAntialiasing(state.range(3) != 0);
    const char text[] = "Default";
    for (auto _ : state)
        for (const char* c = text; *c; ++c)
            benchmark::DoNotOptimize(RenderGlyphCell(font, effect, uint8_t(*c)));
    state.SetItemsProcessed(state.iterations() * int64_t(sizeof(text) - 1));
    static const char* const sites[] = {"flying", "lowered", "raised"};
    static const char* const shadows[] = {"none", "diffuse", "sharp"};
    state.SetLabel(std::string(sites[state.range(0)]) + "/" + shadows[state.range(1)] + "/" +
                   std::to_string(state.range(2)) + "pt/" + (state.range(3) ? "aa" : "plain"));
}

BENCHMARK(BM_RenderDefault)
    ->ArgsProduct(
        {{sfpFlying, sfpLowered, sfpRaised}, {sfssNone, sfssDiffuse, sfssSharp}, {16, 46}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
