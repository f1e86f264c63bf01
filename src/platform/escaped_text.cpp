/*
 * Copies a text one UTF-16 unit at a time, putting a backslash escape in place of each control
 * character and bidirectional control it meets.
 */
#include "escaped_text.h"

namespace plk {

QString EscapeControlCharacters(const QString& text, LineBreaks lineBreaks) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // These are format characters, not Other_Control, so the category test below would let
        // them through as they are.
        const bool bidiControl = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (u == '\n')
            out += lineBreaks == LineBreaks::Keep ? QStringLiteral("\n") : QStringLiteral("\\n");
        else if (u == '\r')
            out += QStringLiteral("\\r");
        else if (u == '\t')
            out += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (bidiControl)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace plk
