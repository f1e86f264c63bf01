#pragma once
// Button pictures from files, through the image layer, and how the editor
// reports the ones it cannot read.
#include "platform/result.h"
#include "platform/tbitmap.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace plk {

// A picture for a button: its transparent colour is its bottom-left pixel.
Result<TBitmap> LoadButtonPicture(const QString& fileName);

// The picture as the option bar shows it: where the button leaves out its
// transparent colour, the preview lets the page show through.
QImage PicturePreview(const TBitmap& picture);

// The pictures that Open could not load, button pictures and text
// textures, each named once, for one message after Open.
class PictureFailures {
public:
    void Add(const QString& fileName, const QString& reason);
    void AddTexture(const QString& fileName, const QString& reason);
    void AddFontFile(const QString& fileName, const QString& reason);
    bool Empty() const {
        return lines_.isEmpty() && textureLines_.isEmpty() && fontLines_.isEmpty();
    }
    QString Message() const;

private:
    QStringList files_;
    QStringList lines_;
    QStringList textureLines_;
    QStringList fontLines_;
};

// Loads a picture for Open: nothing, with the failure noted, when it cannot.
std::optional<TBitmap> LoadStatePicture(const QString& fileName, PictureFailures& failures);

} // namespace plk
