/*
 * Trims and cuts text by UTF-16 code units; only codes up to 32 count as blanks, so a no-break
 * space (160) stays.
 */
#include "text_rules.h"

namespace plk {

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32) ++first;
    while (last > first && text[last - 1].unicode() <= 32) --last;
    return text.mid(first, last - first);
}

QString CutText(const QString& text, int length) {
    return text.left(length);
}

} // namespace plk
