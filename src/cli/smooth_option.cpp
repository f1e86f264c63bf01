/*
 * Declares --smooth and applies it to a layout in memory.
 */
#include "smooth_option.h"

namespace plk::cli {

QCommandLineOption SmoothOption() {
    return QCommandLineOption(
        QStringLiteral("smooth"),
        QStringLiteral("draw rounded and elliptic edges smooth, as the\n"
                       "layout's Smooth Edges does (the file is not changed)"));
}

void ApplySmoothOption(const QCommandLineParser& parsed, TLayoutSet& layouts) {
    // The command must have added SmoothOption to this parser, as isSet warns about undeclared
    // options.
    if (parsed.isSet(QStringLiteral("smooth"))) layouts.Extras.SmoothEdges = true;
}

} // namespace plk::cli
