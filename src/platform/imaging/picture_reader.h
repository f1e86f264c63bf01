#pragma once
// Reading the pictures placed on buttons and the bitmaps used as letter
// textures. The kind of file is told by its contents (the extension only
// breaks the tie for Targa, which has no signature): JPEG, PNG, WebP, Windows
// bitmap (also run-length encoded), Targa, PCX, GIF (the first image of an
// animation) and TIFF. A file that cannot be read, is damaged or
// truncated, of another kind, or declares a picture above 16 megapixels
// (kMaxPicturePixels) gives an error that names the file; one too large
// names its size and the limit. Nothing is read outside the file's bytes.
#include "picture_limits.h"
#include "platform/result.h"
#include "platform/tbitmap.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace plk {

// The filter of the picture-open dialog.
inline const QString kPictureOpenFilter = QStringLiteral(
    "All graphics|*.jpg;*.jpeg;*.jpe;*.pcx;*.bmp;*.dib;*.rle;*.png;*.tga;*.targa;*.vda;*.icb;*.vst;"
    "*.pix;*.webp;|JPEG Bitmap (JPG;JPEG;JPE)|*.jpg;*.jpeg;*.jpe|PaintBrush (PCX)|*.pcx|Windows "
    "Bitmap "
    "(BMP;DIB;RLE)|*.bmp;*.dib;*.rle|Portable Network Graphics (PNG)|*.png|Targa Bitmap "
    "(TGA;TARGA;VDA;ICB;VST;PIX)|*.tga;*.targa;*.vda;*.icb;*.vst;*.pix|WebP (WEBP)|*.webp");
// The filter of the letter-texture open dialog: bitmap files first, then
// every picture LoadPicture reads, since textures load through it too.
inline const QString kTextureOpenFilter =
    QStringLiteral("Bitmap Files|*.bmp|All "
                   "pictures|*.bmp;*.dib;*.rle;*.jpg;*.jpeg;*.jpe;*.png;*.pcx;*.tga;*.targa;"
                   "*.vda;*.icb;*.vst;*.pix;*.gif;*.tif;*.tiff;*.webp");

// "Cannot load picture %1: %2" with the file name and the reason.
QString CannotLoadPictureMessage(const QString& fileName, const QString& reason);

// The picture as QImage::Format_RGB32.
Result<QImage> LoadPicture(const QString& fileName);

// How many times LoadPicture has read a file in this process (any thread):
// how tests see that a picture is decoded once.
int64_t PictureFilesLoaded();

// The same as a bitmap drawn transparently, its transparent colour the
// colour of its bottom-left pixel, as for every freshly loaded picture.
Result<TBitmap> LoadPictureBitmap(const QString& fileName);

// The picture in file bytes; errors give the reason only. maxPixels: the
// largest picture made (16 megapixels unless lowered).
Result<QImage> DecodePicture(const QByteArray& data, const QString& fileNameForKind = {},
                             qint64 maxPixels = kMaxPicturePixels);

} // namespace plk
