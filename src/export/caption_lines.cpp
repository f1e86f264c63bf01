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
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool TCaptionList::Next(QString& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
}

namespace {

// The end of the line that starts at `from`: the index of its line break,
// or the text's size.
qsizetype LineEnd(const QString& text, qsizetype from) {
    const QChar* c = text.constData();
    qsizetype i = from;
    while (i < text.size() && c[i] != u'\n' && c[i] != u'\r')
        ++i;
    return i;
}

// Where the line after the break at `end` starts.
qsizetype NextLineStart(const QString& text, qsizetype end) {
    if (end >= text.size()) return end;
    return text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? end + 2
                                                                                 : end + 1;
}

} // namespace

TCaptionText::TCaptionText(const QString& text) : text_(text) {
    // Every line break ends a line; what follows the last one is a line
    // unless it is empty.
    for (qsizetype at = 0; at < text_.size(); ++count_)
        at = NextLineStart(text_, LineEnd(text_, at));
}

bool TCaptionText::Next(QString& line) {
    if (at_ >= text_.size()) return false;
    const qsizetype end = LineEnd(text_, at_);
    line = text_.mid(at_, end - at_);
    at_ = NextLineStart(text_, end);
    return true;
}

} // namespace plk
