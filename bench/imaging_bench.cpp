// The image writers at a button's size (150 x 45) and at 900 x 900, on a
// picture like a button: a gradient body, an outline and smooth text, so
// that GIF has more than 256 colours to reduce.
#include "platform/imaging/animated_gif_writer.h"
#include "platform/imaging/image_writer.h"
#include "platform/imaging/picture_reader.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using plk::ImageFormat;

QImage ButtonPicture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(30, 90, 200));
    g.setColorAt(1, QColor(200, 230, 255));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 20, 60), std::max(1, w / 100)));
    p.drawRoundedRect(QRectF(2, 2, w - 5, h - 5), h / 4.0, h / 4.0);
    QFont f;
    f.setPixelSize(std::max(10, h / 3));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QStringLiteral("Default"));
    return img;
}

const QImage& Picture(int size) {
    static const QImage small = ButtonPicture(150, 45);
    static const QImage large = ButtonPicture(900, 900);
    return size == 0 ? small : large;
}

void SetArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"format", "size"});
    for (int f = 0; f <= int(ImageFormat::Webp); ++f)
        for (int size : {0, 1})
            b->Args({f, size});
    b->Unit(benchmark::kMillisecond);
}

// The encoder alone: the bytes of the file in memory.
void BM_Encode(benchmark::State& state) {
    const auto format = ImageFormat(state.range(0));
    const QImage& picture = Picture(int(state.range(1)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        auto out = plk::EncodeImage(format, picture);
        bytes = out->size();
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(FormatName(format).toStdString() + (state.range(1) ? " 900x900" : " 150x45") +
                   ", " + std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_Encode)->Apply(SetArgs);

// The whole save: encoding, the temporary file and its rename.
void BM_SaveImageAs(benchmark::State& state) {
    const auto format = ImageFormat(state.range(0));
    const QImage& picture = Picture(int(state.range(1)));
    QTemporaryDir dir;
    const QString path = dir.filePath("button" + plk::DefaultExtension(format));
    for (auto _ : state) {
        if (!plk::SaveImageAs(format, path, picture)) state.SkipWithError("save failed");
    }
    state.SetLabel(FormatName(format).toStdString() + (state.range(1) ? " 900x900" : " 150x45"));
}
BENCHMARK(BM_SaveImageAs)->Apply(SetArgs);

// Three button states as one animated GIF.
void BM_EncodeAnimatedGif(benchmark::State& state) {
    const QImage& a = Picture(0);
    const QImage b = a.mirrored(true, false), c = a.mirrored(false, true);
    for (auto _ : state) {
        auto out = plk::EncodeAnimatedGif({{a, 200}, {b, 200}, {c, 200}});
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_EncodeAnimatedGif)->Unit(benchmark::kMillisecond);

// Reading back a picture of each format.
void BM_DecodePicture(benchmark::State& state) {
    const auto format = ImageFormat(state.range(0));
    const QByteArray bytes = *plk::EncodeImage(format, Picture(int(state.range(1))));
    const QString name = "x" + plk::DefaultExtension(format);
    for (auto _ : state) {
        auto img = plk::DecodePicture(bytes, name);
        benchmark::DoNotOptimize(img);
    }
    state.SetLabel(FormatName(format).toStdString() + (state.range(1) ? " 900x900" : " 150x45"));
}
BENCHMARK(BM_DecodePicture)->Apply(SetArgs);

} // namespace
