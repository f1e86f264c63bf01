#pragma once
// The seven image formats a button can be written in, and how a file name's
// extension selects one of them.
#include <QString>
#include <optional>

namespace plk {

enum class ImageFormat { Jpeg, Pcx, Bmp, Png, Targa, Gif, Tiff };

// The format the extension of `fileName` selects, compared without regard to
// case; nothing for an extension outside the table (or none at all).
std::optional<ImageFormat> FormatForFileName(const QString& fileName);

// The first extension of a format, with its dot (".jpg", ".tif", ...).
QString DefaultExtension(ImageFormat format);

} // namespace plk
