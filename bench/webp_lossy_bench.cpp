// Lossy WebP against lossless on 150 buttons drawn by the composer (the
// typical buttons of the tests: gradients, a diffuse-shadow caption,
// transparent corners, scale 2): how many files come out smaller, the mean
// size ratio and the largest channel error, as libwebp decodes them; and
// the time of each encoding.
#include "platform/imaging/image_encoders.h"
#include "support/typical_buttons.h"

#include <benchmark/benchmark.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstdlib>

namespace plk {
namespace {

// At scale 2 with transparent corners, or at scale 1 opaque.
const std::vector<QImage>& Buttons(bool scaledWithCorners) {
    static const std::vector<QImage> scaled = test::TypicalButtons(150, 2);
    static const std::vector<QImage> plain = [] {
        std::vector<QImage> out;
        for (const QImage& b : test::TypicalButtons(150, 1))
            out.push_back(b.convertToFormat(QImage::Format_RGB32));
        return out;
    }();
    return scaledWithCorners ? scaled : plain;
}

int LargestError(const QImage& source, const QByteArray& webp) {
    int width = 0, height = 0;
    uint8_t* rgba = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(webp.constData()),
                                   size_t(webp.size()), &width, &height);
    if (!rgba) return 256;
    int largest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb s =
                source.hasAlphaChannel() ? source.pixel(x, y) : source.pixel(x, y) | 0xff000000u;
            const uint8_t* d = rgba + (size_t(y) * size_t(width) + size_t(x)) * 4;
            largest = std::max(largest, std::abs(qAlpha(s) - d[3]));
            if (qAlpha(s) != 0)
                largest = std::max({largest, std::abs(qRed(s) - d[0]), std::abs(qGreen(s) - d[1]),
                                    std::abs(qBlue(s) - d[2])});
        }
    WebPFree(rgba);
    return largest;
}

// Arguments: 0 lossless, 1 lossy; 1 scale 2 with transparent corners, 0
// scale 1 opaque. Counters give the figures of the lossy files against the
// lossless ones.
void BM_WebpTypicalButtons(benchmark::State& state) {
    const bool lossy = state.range(0) != 0;
    const bool alpha = state.range(1) != 0;
    const std::vector<QImage>& buttons = Buttons(alpha);
    for (auto _ : state)
        for (const QImage& b : buttons)
            benchmark::DoNotOptimize(EncodeWebp(b, lossy, alpha));
    state.SetItemsProcessed(state.iterations() * int64_t(buttons.size()));
    if (!lossy) return;
    int smaller = 0, largest = 0;
    double ratios = 0;
    for (const QImage& b : buttons) {
        const QByteArray exact = *EncodeWebp(b, false, alpha);
        const QByteArray near = *EncodeWebp(b, true, alpha);
        smaller += near.size() < exact.size();
        ratios += double(near.size()) / double(exact.size());
        largest = std::max(largest, LargestError(b, near));
    }
    state.counters["smaller"] = smaller;
    state.counters["buttons"] = double(buttons.size());
    state.counters["mean_ratio"] = ratios / double(buttons.size());
    state.counters["largest_error"] = largest;
}
BENCHMARK(BM_WebpTypicalButtons)
    ->ArgNames({"lossy", "scale2_corners"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
} // namespace plk
