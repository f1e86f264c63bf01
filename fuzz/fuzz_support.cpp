/*
 * Sets up the Qt application, checks decoded pictures and divides fuzz bytes into layout and
 * picture. A broken check ends in Fail, which aborts the process. The application and the texture
 * file are made on first use and kept in statics for later inputs.
 */
#include "fuzz_support.h"

#include "model/layout_file.h"
#include "platform/imaging/image_encoders.h"
#include "platform/imaging/picture_limits.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace plk::fuzz {

void StartGuiApplication() {
    if (QGuiApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "plakorin-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void CheckDecodedPicture(const Result<QImage>& picture) {
    if (!picture) {
        Check(!picture.message().isEmpty(), "a refused picture says why");
        return;
    }
    Check(!picture->isNull() && picture->format() == QImage::Format_RGB32, "a picture is RGB32");
    // Widened before multiplying, so large dimensions cannot overflow int.
    Check(qint64(picture->width()) * picture->height() <= kMaxPicturePixels,
          "a picture is within the pixel limit");
}

QString PictureFileNameFor(uint8_t selector) {
    static const char* const kNames[kPictureFileNameCount] = {"a.bmp", "a.tga", "a.pcx",
                                                              "a.jpg", "a.png", "a"};
    // The remainder makes every byte a valid selector: 7 % 6 = 1 gives "a.tga".
    return QString::fromLatin1(kNames[selector % kPictureFileNameCount]);
}

RenderInput SplitRenderInput(const QByteArray& data) {
    // Input no longer than a layout leaves Picture empty.
    return {data.left(kLayoutFileSize), data.mid(kLayoutFileSize)};
}

QByteArray JoinRenderInput(const QByteArray& layout, const QByteArray& picture) {
    // A longer layout is cut but a shorter one is not padded, so SplitRenderInput would then take
    // picture bytes into Layout.
    return layout.left(kLayoutFileSize) + picture;
}

QString TextureFile() {
    static const QString path = [] {
        // Static, as the folder is deleted with this object.
        static QTemporaryDir dir;
        QImage texture(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                texture.setPixel(x, y, qRgb(x * 32, y * 32, (x ^ y) * 32));
        const QString file = dir.filePath(QStringLiteral("texture.bmp"));
        QFile out(file);
        const auto bytes = EncodeBmp(texture);
        if (!dir.isValid() || !bytes || !out.open(QIODevice::WriteOnly) ||
            out.write(*bytes) != bytes->size())
            Fail("cannot write the texture file");
        return file;
    }();
    return path;
}

} // namespace plk::fuzz
