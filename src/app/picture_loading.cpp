/*
 * Loads the pictures for button states and gathers load failures into one text for the user.
 * LoadStatePicture tries a file and, if that fails, notes the reason in the caller's
 * PictureFailures and returns nothing, so the caller can go on without it. Message then reports
 * what was noted up to that call.
 */
#include "picture_loading.h"

#include "platform/colors.h"
#include "platform/imaging/picture_reader.h"
#include "platform/imaging/shared_pictures.h"

#include <QDir>

namespace plk {

Result<TBitmap> LoadButtonPicture(const QString& fileName) {
    return LoadSharedPictureBitmap(fileName);
}

QImage PicturePreview(const TBitmap& picture) {
    QImage preview = picture.Image().convertToFormat(QImage::Format_ARGB32);
    if (!picture.Transparent) return preview;
    // QColor's rgb() is opaque, so the loop sets each pixel's alpha to full before comparing: only
    // red, green and blue decide. A match becomes 0, fully transparent.
    const QRgb key = ToQColor(picture.TransparentColor).rgb();
    for (int y = 0; y < preview.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(preview.scanLine(y));
        for (int x = 0; x < preview.width(); ++x)
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
    return preview;
}

namespace {
// Puts the file name in front unless the reason already names it, in either separator style, so
// that no line shows it twice.
QString FailureLine(const QString& fileName, const QString& reason) {
    const QString shown = QDir::toNativeSeparators(fileName);
    return reason.contains(fileName) || reason.contains(shown)
               ? reason
               : QStringLiteral("%1: %2").arg(shown, reason);
}
} // namespace

// The three Add methods share files_, so a file is reported once, under the kind that failed
// first: a file noted here is skipped by a later AddTexture.
void PictureFailures::Add(const QString& fileName, const QString& reason) {
    if (files_.contains(fileName)) return;
    files_ << fileName;
    lines_ << FailureLine(fileName, reason);
}

void PictureFailures::AddTexture(const QString& fileName, const QString& reason) {
    if (files_.contains(fileName)) return; // one reason per file is enough
    files_ << fileName;
    textureLines_ << FailureLine(fileName, reason);
}

void PictureFailures::AddFontFile(const QString& fileName, const QString& reason) {
    if (files_.contains(fileName)) return;
    files_ << fileName;
    fontLines_ << FailureLine(fileName, reason);
}

// Kinds without failures add no part, so the result is empty when nothing failed.
QString PictureFailures::Message() const {
    QStringList parts;
    if (!lines_.isEmpty()) {
        const QString head =
            lines_.size() == 1
                ? QStringLiteral("A button picture could not be loaded and is left out:")
                : QStringLiteral("Button pictures could not be loaded and are left out:");
        parts << head + QLatin1Char('\n') + lines_.join(QLatin1Char('\n'));
    }
    if (!textureLines_.isEmpty()) {
        const QString head =
            textureLines_.size() == 1
                ? QStringLiteral(
                      "A text texture could not be loaded; its lines are drawn without it:")
                : QStringLiteral(
                      "Text textures could not be loaded; their lines are drawn without them:");
        parts << head + QLatin1Char('\n') + textureLines_.join(QLatin1Char('\n'));
    }
    if (!fontLines_.isEmpty()) {
        const QString head =
            fontLines_.size() == 1
                ? QStringLiteral("A font file could not be loaded; its lines are drawn in their "
                                 "font family:")
                : QStringLiteral("Font files could not be loaded; their lines are drawn in their "
                                 "font families:");
        parts << head + QLatin1Char('\n') + fontLines_.join(QLatin1Char('\n'));
    }
    return parts.join(QStringLiteral("\n\n"));
}

std::optional<TBitmap> LoadStatePicture(const QString& fileName, PictureFailures& failures) {
    Result<TBitmap> picture = LoadButtonPicture(fileName);
    if (!picture) {
        failures.Add(fileName, picture.message());
        return std::nullopt;
    }
    // Moves the bitmap out of the local result instead of copying it.
    return std::move(*picture);
}

} // namespace plk
