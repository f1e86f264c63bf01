#pragma once
// The image formats a button can be written in, and how a file name's
// extension selects one of them.
#include <QString>
#include <optional>

namespace plk {

enum class ImageFormat { Jpeg, Pcx, Bmp, Png, Targa, Gif, Tiff, Webp };

// The format the extension of `fileName` selects, compared without regard to
// case; nothing for an extension outside the table (or none at all).
std::optional<ImageFormat> FormatForFileName(const QString& fileName);

// The first extension of a format, with its dot (".jpg", ".tif", ...).
QString DefaultExtension(ImageFormat format);

// The format's short name as messages give it ("JPEG", "PNG", "WebP", ...).
QString FormatName(ImageFormat format);

// Whether files of the format can hold transparent pixels: PNG, WebP, Targa
// and TIFF with an alpha channel, GIF with a transparent colour index.
bool FormatHoldsTransparency(ImageFormat format);

} // namespace plk
