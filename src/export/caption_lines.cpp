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

namespace {

// What a browser drops around a URL: C0 controls and the blank.
bool UrlBlank(QChar c) {
    return c.unicode() <= 0x20;
}

QString WithoutUrlBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && UrlBlank(text[from]))
        ++from;
    while (to > from && UrlBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

} // namespace

TCaptionFields SplitCaptionFields(const QString& line) {
    TCaptionFields fields;
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
        fields.Caption = line;
        return fields;
    }
    fields.Caption = line.left(tab);
    const qsizetype second = line.indexOf(QLatin1Char('\t'), tab + 1);
    fields.Link =
        WithoutUrlBlanks(second < 0 ? line.mid(tab + 1) : line.mid(tab + 1, second - tab - 1));
    if (second >= 0) fields.Title = line.mid(second + 1).trimmed();
    return fields;
}

QString PageLink(const TCaptionFields& fields) {
    return fields.Link.isEmpty() ? kPlaceholderLink : fields.Link;
}

std::optional<QString> RefusedLinkReason(const QString& link) {
    // Browsers also drop tabs and line breaks inside the scheme; a field
    // holds neither, so what is left to skip is the start.
    const QString start = WithoutUrlBlanks(link);
    for (const char* scheme : {"javascript:", "vbscript:", "data:"}) {
        if (start.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return QStringLiteral("the link \"%1\" is refused: a page links to web pages and "
                                  "files, not to %2 addresses.")
                .arg(link, QLatin1String(scheme));
    }
    return std::nullopt;
}

std::optional<QString> CaptionLineProblem(const QString& line, qsizetype index) {
    const auto reason = RefusedLinkReason(SplitCaptionFields(line).Link);
    if (!reason) return std::nullopt;
    return QStringLiteral("Caption line %1: %2").arg(index + 1).arg(*reason);
}

QStringList CaptionLines(const QString& text) {
    // CR LF stands first in the pattern, so it counts as one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // Splitting "" still gives one empty string, so last() has an element to look at.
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
