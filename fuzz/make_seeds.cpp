// plakorin_fuzz_seeds OUTDIR: writes a small seed corpus for every fuzz
// target into OUTDIR/<target>/, made only by Plakorin's own writers: one
// small picture in each format, and layout files from the defaults and from
// a few richer records (text on both lines, effects, shapes, pictures).
#include "fuzz_support.h"
#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "model/layout_file.h"
#include "platform/colors.h"
#include "platform/imaging/image_encoders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace plk;

bool Write(const QString& dir, const QString& name, const QByteArray& bytes) {
    QFile file(QDir(dir).filePath(name));
    if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// A picture with a few colours and edges, small enough to keep runs fast.
QImage SeedPicture(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y,
                             (x + y) % 5 == 0 ? qRgb(255, 255, 255) : qRgb(x * 19, y * 35, 128));
    return picture;
}

struct Format {
    const char* target;    // the picture reader's fuzz target
    const char* extension; // a file name the dispatcher reads it by
    std::function<Result<QByteArray>(const QImage&)> encode;
};

const std::vector<Format> kFormats = {
    {"jpeg_fuzzer", "jpg", EncodeJpeg},
    {"png_fuzzer", "png", [](const QImage& i) { return EncodePng(i); }},
    {"bmp_fuzzer", "bmp", EncodeBmp},
    {"targa_fuzzer", "tga", [](const QImage& i) { return EncodeTarga(i); }},
    {"pcx_fuzzer", "pcx", EncodePcx},
    {"tiff_fuzzer", "tif", [](const QImage& i) { return EncodeTiff(i); }},
    {"gif_fuzzer", "gif", [](const QImage& i) { return EncodeGif(i); }},
    // Both kinds of WebP data: lossy for the odd widths, lossless otherwise.
    {"webp_fuzzer", "webp", [](const QImage& i) { return EncodeWebp(i, i.width() % 2 == 1); }},
};

// The dispatcher's selector byte of the file name with that extension (a
// plain name for the formats the contents tell apart).
uint8_t SelectorFor(const QString& extension) {
    for (int i = 0; i < fuzz::kPictureFileNameCount; ++i)
        if (fuzz::PictureFileNameFor(uint8_t(i)).endsWith(QLatin1Char('.') + extension))
            return uint8_t(i);
    for (int i = 0; i < fuzz::kPictureFileNameCount; ++i)
        if (!fuzz::PictureFileNameFor(uint8_t(i)).contains(QLatin1Char('.'))) return uint8_t(i);
    return 0;
}

void RichText(TTextEffectSettings& e, int variant) {
    e.FontName = variant % 2 ? QStringLiteral("Times New Roman") : QStringLiteral("Courier New");
    e.FontSize = 10 + 6 * variant;
    e.Bold = variant % 2;
    e.Italic = variant % 3 == 0;
    e.CharacterMargin = variant;
    e.BorderHeight = variant;
    e.Altitude = 2 + variant;
    e.Site = variant % 3;
    e.UseGradient = variant % 2 == 0;
    e.GradientStyle = variant % 2;
    e.ShadowStyle = variant % 3;
    e.ViewDirection = 45 * variant;
    e.ShadowDarkness = 20 * variant;
}

// Richer records: both lines, text effects, each shape, a gradient body.
TLayoutSet RichLayouts(int variant, const QString& pictureName, bool texture) {
    TLayoutSet set = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown}) {
        TButtonLayout& l = set.ForState(s);
        RichText(l.Text1Effect, variant + s);
        RichText(l.Text2Effect, variant + 2 * s);
        l.Text1 = QStringLiteral("Buy now");
        l.Text2 = QStringLiteral("Save 20% \u00e9");
        l.Text2Top = 18;
        l.Text2Left = 6;
        l.Shape = variant % 3;
        l.Width = 120 + 40 * variant;
        l.Height = 40 + 10 * variant;
        l.GradientType = (variant * 4 + s) % 14;
        l.ShadowOffset = variant;
        l.OutlineWidth = 1 + variant % 3;
        l.ImageX = 3;
        l.ImageY = 2;
        l.ImageFile = pictureName;
        if (texture) l.Text1BackgroundFile = QStringLiteral("texture.bmp");
    }
    return set;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plakorin_fuzz_seeds OUTDIR\n");
        return 2;
    }
    fuzz::StartGuiApplication();
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    auto dir = [&](const char* target) { return QDir(out).filePath(QString::fromLatin1(target)); };

    const std::vector<QImage> pictures = {SeedPicture(13, 7), SeedPicture(1, 1),
                                          SeedPicture(32, 3)};
    std::vector<std::pair<QString, QByteArray>> encoded; // extension, bytes of the first picture
    for (const Format& f : kFormats) {
        for (size_t i = 0; i < pictures.size(); ++i) {
            const auto bytes = f.encode(pictures[i]);
            if (!bytes) {
                std::fprintf(stderr, "%s: %s\n", f.target, qPrintable(bytes.message()));
                return 1;
            }
            const QString name = QStringLiteral("seed%1.%2").arg(i).arg(QLatin1String(f.extension));
            ok &= Write(dir(f.target), name, *bytes);
            const QString ext = QString::fromLatin1(f.extension);
            ok &=
                Write(dir("picture_fuzzer"), name, QByteArray(1, char(SelectorFor(ext))) + *bytes);
            if (i == 0) encoded.emplace_back(ext, *bytes);
        }
    }

    std::vector<std::pair<QString, QByteArray>> layouts = {
        {QStringLiteral("default.PL4"), SerializeLayoutFile(DefaultLayoutSet())}};
    for (int v = 0; v < 3; ++v)
        layouts.emplace_back(QStringLiteral("rich%1.PL4").arg(v),
                             SerializeLayoutFile(RichLayouts(v, QString(), v == 1)));
    for (const auto& [name, bytes] : layouts) {
        ok &= Write(dir("layout_fuzzer"), name, bytes);
        ok &= Write(dir("render_fuzzer"), name, bytes);
        ok &= Write(dir("layout_document_fuzzer"),
                    QString(name).replace(QStringLiteral(".PL4"), QStringLiteral(".plk")),
                    LayoutDocumentJson(*ParseLayoutFile(bytes, name), QStringLiteral("/fuzz")));
    }
    // A document with what only a document keeps: texts in other scripts,
    // a font file and Smooth Edges.
    TLayoutSet extras = DefaultLayoutSet();
    SetLineText(extras, bstOver, 1, QStringLiteral("Привет שלום 42 中文"));
    SetLineText(extras, bstDown, 2, QString::fromUcs4(U"e\u0301 \U0001F600"));
    extras.Extras.Default.Line1.FontFile = QStringLiteral("/fuzz/fonts/Brand.woff2");
    extras.Extras.SmoothEdges = true;
    ok &= Write(dir("layout_document_fuzzer"), QStringLiteral("extras.plk"),
                LayoutDocumentJson(extras, QStringLiteral("/fuzz")));
    // Buttons with a picture in each format the editor opens.
    int v = 0;
    for (const auto& [ext, bytes] : encoded) {
        if (ext == QLatin1String("gif") || ext == QLatin1String("tif")) continue;
        const QString pictureName = QStringLiteral("picture.") + ext;
        const QByteArray layout = SerializeLayoutFile(RichLayouts(v++ % 3, pictureName, false));
        ok &= Write(dir("render_fuzzer"), QStringLiteral("with_%1.bin").arg(ext),
                    fuzz::JoinRenderInput(layout, bytes));
    }
    return ok ? 0 : 1;
}
