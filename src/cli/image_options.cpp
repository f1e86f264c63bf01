/*
 * Builds the options that image-writing commands share and reads them back after parsing. Each
 * option's name comes from one function, used both to declare the option and to look it up, so the
 * two cannot drift apart. A command adds the options it supports to its parser, parses the line,
 * then hands that parser to WriteOptionsFrom and ParsedMatte.
 */
#include "image_options.h"

#include "model/layout_document.h"
#include "platform/canvas_pixels.h"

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
QString Matte() {
    return QStringLiteral("matte");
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
                                             "transparent (png, webp, tga, tif and gif only):\n"
                                             "each pixel keeps the alpha of what is drawn\n"
                                             "there (soft edges, shadows, text edges)"));
}

QCommandLineOption MatteOption() {
    // The value name in the third argument makes the option take a value; without it COLOR would
    // be left over as a positional argument.
    return QCommandLineOption(Matte(),
                              QStringLiteral("with --transparent, a GIF's soft edges are\n"
                                             "blended over COLOR (#rrggbb or a colour name\n"
                                             "such as clBlack; default: the transparent\n"
                                             "colour) and pixels less than half opaque are\n"
                                             "left transparent"),
                              QStringLiteral("COLOR"));
}

QCommandLineOption WebpLossyOption() {
    return QCommandLineOption(WebpLossy(),
                              QStringLiteral("write WebP near-lossless: colours rounded by at\n"
                                             "most 24 levels for a smaller file, lossless\n"
                                             "where rounding would not make it smaller;\n"
                                             "without it WebP is lossless"));
}

ImageWriteOptions WriteOptionsFrom(const QCommandLineParser& parsed) {
    // Filled by position: both values are bool, so swapping them would still compile.
    return {IsSet(parsed, Transparent()), IsSet(parsed, WebpLossy())};
}

Result<std::optional<QRgb>> ParsedMatte(const QCommandLineParser& parsed) {
    // Unset rather than some default colour, so the caller can tell a missing --matte from one
    // naming a colour.
    if (!IsSet(parsed, Matte())) return std::optional<QRgb>();
    // When the option is repeated the last value counts: --matte #ff0000 --matte clBlack reads
    // clBlack.
    const QString text = parsed.value(Matte());
    if (const auto c = ColorNamed(text)) return std::optional<QRgb>(PixelOf(*c));
    return Error{QStringLiteral("--matte: \"%1\" is not a colour (#rrggbb or a colour name "
                                "such as clBlack)")
                     .arg(text)};
}

} // namespace plk::cli
