/*
 * Splits a typed caption list into lines, and a caption line into its two button texts.
 */
#include "caption_lines.h"

#include <QRegularExpression>

namespace plk {

namespace {
const QString kSplit = QStringLiteral("{}");
}

QString CaptionText1(const QString& line) {
    const qsizetype at = line.indexOf(kSplit);
    return at < 0 ? line : line.left(at);
}

QString CaptionText2(const QString& line) {
    const qsizetype at = line.indexOf(kSplit);
    return at < 0 ? QString() : line.mid(at + kSplit.size());
}

QStringList CaptionLines(const QString& text) {
    // CR LF stands first in the pattern, so it counts as one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // Splitting "" still gives one empty string, so last() has an element to look at.
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace plk
