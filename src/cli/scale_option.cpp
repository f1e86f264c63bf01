/*
 * Declares the --scale option and turns its text into a checked number.
 */
#include "scale_option.h"

#include "render/scaled_layout.h"

namespace plk::cli {

QCommandLineOption ScaleOption() {
    return QCommandLineOption(QStringLiteral("scale"),
                              QStringLiteral("1 (the default), 2 or 3: the buttons drawn at that\n"
                                             "many times their size, for high-density screens"),
                              QStringLiteral("N"), QStringLiteral("1"));
}

Result<int> ParsedScale(const QCommandLineParser& parsed) {
    const QString text = parsed.value(QStringLiteral("scale"));
    bool number = false;
    const int scale = text.toInt(&number);
    // Text such as "2x" clears the flag; a whole number outside the range is left to CheckScale.
    // An option not given yields "1", the default set in ScaleOption.
    if (!number || !CheckScale(scale))
        return Error{QStringLiteral("--scale must be 1, 2 or 3, not \"%1\"").arg(text)};
    return scale;
}

} // namespace plk::cli
