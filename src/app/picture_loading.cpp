#include "picture_loading.h"

#include "platform/imaging/picture_reader.h"

#include <QDir>

namespace plk {

Result<TBitmap> LoadButtonPicture(const QString& fileName) {
    return LoadPictureBitmap(fileName);
}

void PictureFailures::Add(const QString& fileName, const QString& reason) {
    if (files_.contains(fileName)) return;
    files_ << fileName;
    const QString shown = QDir::toNativeSeparators(fileName);
    lines_ << (reason.contains(fileName) || reason.contains(shown)
                   ? reason
                   : QStringLiteral("%1: %2").arg(shown, reason));
}

QString PictureFailures::Message() const {
    const QString head = lines_.size() == 1 ? QStringLiteral("A button picture could not be loaded and is left out:")
                                            : QStringLiteral("Button pictures could not be loaded and are left out:");
    return head + QLatin1Char('\n') + lines_.join(QLatin1Char('\n'));
}

std::optional<TBitmap> LoadStatePicture(const QString& fileName, PictureFailures& failures) {
    Result<TBitmap> picture = LoadButtonPicture(fileName);
    if (!picture) {
        failures.Add(fileName, picture.message());
        return std::nullopt;
    }
    return std::move(*picture);
}

} // namespace plk
