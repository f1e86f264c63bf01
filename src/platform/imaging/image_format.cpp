/*
 * Maps file names to image formats and formats to their extension, display name and transparency
 * support. Reading a name goes through one table in which several extensions may share a format,
 * while the reverse direction uses switches that give one fixed answer per format. Each default
 * extension is also in the table, so a name built with it selects the same format again.
 */
#include "image_format.h"

#include <QFileInfo>
#include <array>

namespace plk {

namespace {

struct ExtensionEntry {
    const char* extension; // without the dot, lower case
    ImageFormat format;
};

// The save dialog's table; ".tiff" is not in it but is what users type.
constexpr std::array<ExtensionEntry, 18> kExtensions{{
    {"jpg", ImageFormat::Jpeg},
    {"jpeg", ImageFormat::Jpeg},
    {"jpe", ImageFormat::Jpeg},
    {"pcx", ImageFormat::Pcx},
    {"bmp", ImageFormat::Bmp},
    {"dib", ImageFormat::Bmp},
    {"rle", ImageFormat::Bmp},
    {"png", ImageFormat::Png},
    {"tga", ImageFormat::Targa},
    {"targa", ImageFormat::Targa},
    {"vda", ImageFormat::Targa},
    {"icb", ImageFormat::Targa},
    {"vst", ImageFormat::Targa},
    {"pix", ImageFormat::Targa},
    {"gif", ImageFormat::Gif},
    {"tif", ImageFormat::Tiff},
    {"tiff", ImageFormat::Tiff},
    {"webp", ImageFormat::Webp},
}};

} // namespace

// "a.b/Photo.JPG" has the suffix "JPG" and gives Jpeg; "a.b/photo" has none and gives nothing. In
// "x.png.gif" only "gif" counts.
std::optional<ImageFormat> FormatForFileName(const QString& fileName) {
    // suffix() is what follows the last dot of the name itself, not of a folder.
    const QString ext = QFileInfo(fileName).suffix();
    if (ext.isEmpty()) return std::nullopt;
    for (const auto& e : kExtensions) {
        if (ext.compare(QLatin1String(e.extension), Qt::CaseInsensitive) == 0) return e.format;
    }
    return std::nullopt;
}

QString DefaultExtension(ImageFormat format) {
    switch (format) {
    case ImageFormat::Jpeg:
        return QStringLiteral(".jpg");
    case ImageFormat::Pcx:
        return QStringLiteral(".pcx");
    case ImageFormat::Bmp:
        return QStringLiteral(".bmp");
    case ImageFormat::Png:
        return QStringLiteral(".png");
    case ImageFormat::Targa:
        return QStringLiteral(".tga");
    case ImageFormat::Gif:
        return QStringLiteral(".gif");
    case ImageFormat::Tiff:
        return QStringLiteral(".tif");
    case ImageFormat::Webp:
        return QStringLiteral(".webp");
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, so
    // compilers can warn when a new format lacks a case.
    return {};
}

QString FormatName(ImageFormat format) {
    switch (format) {
    case ImageFormat::Jpeg:
        return QStringLiteral("JPEG");
    case ImageFormat::Pcx:
        return QStringLiteral("PCX");
    case ImageFormat::Bmp:
        return QStringLiteral("BMP");
    case ImageFormat::Png:
        return QStringLiteral("PNG");
    case ImageFormat::Targa:
        return QStringLiteral("Targa");
    case ImageFormat::Gif:
        return QStringLiteral("GIF");
    case ImageFormat::Tiff:
        return QStringLiteral("TIFF");
    case ImageFormat::Webp:
        return QStringLiteral("WebP");
    }
    return {};
}

// The test lists the formats without transparency, so a format newly added to the enum counts as
// holding it until it is excluded here.
bool FormatHoldsTransparency(ImageFormat format) {
    return format != ImageFormat::Jpeg && format != ImageFormat::Pcx && format != ImageFormat::Bmp;
}

} // namespace plk
