/*
 * Turns picture files into images: the bytes are read whole under a size cap, matched against
 * known leading bytes and handed to one decoder. DecodePicture's reasons carry no file name;
 * LoadPicture adds it once, and LoadPictureBitmap passes that message on unchanged. The atomic
 * load counter is the only state that changes between calls.
 */
#include "picture_reader.h"

#include "image_format.h"
#include "picture_decoders.h"
#include "platform/safe_file.h"

#include <atomic>
#include <cstring>

namespace plk {

namespace {

// The largest file worth reading: an uncompressed picture at the pixel
// limit, 32 bits a pixel, with room for headers and palettes.
constexpr qint64 kMaxPictureFileBytes = kMaxPicturePixels * 4 + (1 << 20);

std::atomic<int64_t> filesLoaded{0};

// The length is passed in because the TIFF marks contain a zero byte, where strlen would stop:
// "MM\0*" would count as 2.
bool StartsWith(const QByteArray& data, const char* magic, int length) {
    return data.size() >= length && std::memcmp(data.constData(), magic, size_t(length)) == 0;
}

} // namespace

QString CannotLoadPictureMessage(const QString& fileName, const QString& reason) {
    // Filled in one call, so that a %2 within the file name is not taken for the place of the
    // reason.
    return QStringLiteral("Cannot load picture %1: %2").arg(fileName, reason);
}

Result<QImage> DecodePicture(const QByteArray& data, const QString& fileNameForKind,
                             qint64 maxPixels) {
    // Must come before the PCX test below, which reads data[0].
    if (data.isEmpty()) return Error{QStringLiteral("the file is empty")};
    if (StartsWith(data, "\xFF\xD8\xFF", 3)) return DecodeJpeg(data, maxPixels);
    if (StartsWith(data, "\x89PNG\r\n\x1A\n", 8)) return DecodePng(data, maxPixels);
    if (StartsWith(data, "BM", 2)) return DecodeBmp(data, maxPixels);
    if (StartsWith(data, "GIF87a", 6) || StartsWith(data, "GIF89a", 6))
        return DecodeGif(data, maxPixels);
    if (StartsWith(data, "II*\0", 4) || StartsWith(data, "MM\0*", 4))
        return DecodeTiff(data, maxPixels);
    if (LooksLikeWebp(data)) return DecodeWebp(data, maxPixels);
    // PCX and Targa have no real signature: the name settles what the bytes
    // leave open, so that a damaged file gets the reason of its own format.
    const auto named = FormatForFileName(fileNameForKind);
    // A Targa's first byte is the length of its ID field, and a length of 10 equals the PCX mark
    // 0x0A, so a Targa name is consulted before the PCX tests.
    if (named == ImageFormat::Targa && LooksLikeTarga(data)) return DecodeTarga(data, maxPixels);
    if (named == ImageFormat::Pcx && uint8_t(data[0]) == 0x0A) return DecodePcx(data, maxPixels);
    if (LooksLikePcx(data)) return DecodePcx(data, maxPixels);
    if (LooksLikeTarga(data)) return DecodeTarga(data, maxPixels);
    if (named == ImageFormat::Targa) return DecodeTarga(data, maxPixels);
    return Error{QStringLiteral("the file is not a picture of a kind this program reads")};
}

int64_t PictureFilesLoaded() {
    return filesLoaded.load();
}

Result<QImage> LoadPicture(const QString& fileName) {
    // Counted before the read, so a file that cannot be read counts too.
    ++filesLoaded;
    const auto bytes = ReadWholeFileNoLargerThan(fileName, kMaxPictureFileBytes);
    if (!bytes) return Error{CannotLoadPictureMessage(fileName, bytes.message())};
    auto picture = DecodePicture(*bytes, fileName);
    if (!picture) return Error{CannotLoadPictureMessage(fileName, picture.message())};
    return picture;
}

Result<TBitmap> LoadPictureBitmap(const QString& fileName) {
    auto picture = LoadPicture(fileName);
    if (!picture) return Error{picture.message()};
    TBitmap bitmap(std::move(*picture));
    // Rows count down from the top, which makes Height() - 1 the bottom one.
    bitmap.TransparentColor = bitmap.Pixel(0, bitmap.Height() - 1);
    bitmap.Transparent = true;
    return bitmap;
}

} // namespace plk
