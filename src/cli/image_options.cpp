#include "image_options.h"

namespace plk::cli {

namespace {

// Functions, not QString constants: the commands build their options during
// static initialisation, in no set order with this file's.
QString Transparent() {
    return QStringLiteral("transparent");
}
QString WebpLossy() {
    return QStringLiteral("webp-lossy");
}

// The options found on the line; asking isSet() about an option a command
// does not declare would make QCommandLineParser warn.
bool IsSet(const QCommandLineParser& parsed, const QString& name) {
    return parsed.optionNames().contains(name);
}

} // namespace

QCommandLineOption TransparentOption() {
    return QCommandLineOption(Transparent(),
                              QStringLiteral("make the background around the button's shape\n"
                                             "transparent (png, webp, tga, tif and gif only)"));
}

QCommandLineOption WebpLossyOption() {
    return QCommandLineOption(WebpLossy(),
                              QStringLiteral("write WebP near-lossless: colours rounded by at\n"
                                             "most 24 levels for a smaller file, lossless\n"
                                             "where rounding would not make it smaller;\n"
                                             "without it WebP is lossless"));
}

ImageWriteOptions WriteOptionsFrom(const QCommandLineParser& parsed) {
    return {IsSet(parsed, Transparent()), IsSet(parsed, WebpLossy())};
}

} // namespace plk::cli
