// Lossy WebP against lossless on 150 buttons drawn by the composer (the
// typical buttons of the tests: gradients, a diffuse-shadow caption,
// transparent corners, scale 2): how many files come out smaller, the mean
// size ratio and the largest channel error, as libwebp decodes them; and
// the time of each encoding.
#include "platform/imaging/image_encoders.h"
#include "support/typical_buttons.h"

#include <webp/decode.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace plk {
namespace {

const std::vector<QImage>& Buttons() {
    static const std::vector<QImage> buttons = test::TypicalButtons(150);
    return buttons;
}

int LargestError(const QImage& source, const QByteArray& webp) {
    int width = 0, height = 0;
    uint8_t* rgba = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(webp.constData()), size_t(webp.size()),
                                   &width, &height);
    if (!rgba) return 256;
    int largest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb s = source.pixel(x, y);
            const uint8_t* d = rgba + (size_t(y) * size_t(width) + size_t(x)) * 4;
            largest = std::max(largest, std::abs(qAlpha(s) - d[3]));
            if (qAlpha(s) != 0)
                largest = std::max({largest, std::abs(qRed(s) - d[0]), std::abs(qGreen(s) - d[1]),
                                    std::abs(qBlue(s) - d[2])});
        }
    WebPFree(rgba);
    return largest;
}

// Argument: 0 lossless, 1 lossy. Counters give the figures of the lossy
// files against the lossless ones.
void BM_WebpTypicalButtons(benchmark::State& state) {
    const bool lossy = state.range(0) != 0;
    const std::vector<QImage>& buttons = Buttons();
    for (auto _ : state)
        for (const QImage& b : buttons) benchmark::DoNotOptimize(EncodeWebp(b, lossy, true));
    state.SetItemsProcessed(state.iterations() * int64_t(buttons.size()));
    if (!lossy) return;
    int smaller = 0, largest = 0;
    double ratios = 0;
    for (const QImage& b : buttons) {
        const QByteArray exact = *EncodeWebp(b, false, true);
        const QByteArray near = *EncodeWebp(b, true, true);
        smaller += near.size() < exact.size();
        ratios += double(near.size()) / double(exact.size());
        largest = std::max(largest, LargestError(b, near));
    }
    state.counters["smaller"] = smaller;
    state.counters["buttons"] = double(buttons.size());
    state.counters["mean_ratio"] = ratios / double(buttons.size());
    state.counters["largest_error"] = largest;
}
BENCHMARK(BM_WebpTypicalButtons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace plk
