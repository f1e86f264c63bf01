/*
 * Reads and writes the text of a line across the two places that can hold it: the record's 75-byte
 * Windows-1252 field and the Unicode text in the extras. SetLineText fills both so that LineText
 * can choose by a single test, a non-empty extras text taking precedence. The extras are also
 * searched for what a .PL4 file would lose.
 */
#include "document_extras.h"

#include "button_layout.h"
#include "platform/ansi_text.h"

namespace plk {

// A state other than bstDefault and bstOver yields Down, with no check for a value outside the
// three.
const TStateExtras& TDocumentExtras::ForState(int state) const {
    return state == bstDefault ? Default : state == bstOver ? Over : Down;
}

TStateExtras& TDocumentExtras::ForState(int state) {
    return state == bstDefault ? Default : state == bstOver ? Over : Down;
}

namespace {

CountedString<75>& RecordText(TButtonLayout& l, int line) {
    return line == 2 ? l.Text2 : l.Text1;
}

const CountedString<75>& RecordText(const TButtonLayout& l, int line) {
    return line == 2 ? l.Text2 : l.Text1;
}

QString StateWords(int state) {
    return state == bstDefault ? QStringLiteral("Default")
           : state == bstOver  ? QStringLiteral("Mouse Over")
                               : QStringLiteral("Mouse Down");
}

} // namespace

QString FirstCharacters(const QString& text, int limit) {
    qsizetype at = 0;
    // `at` counts UTF-16 units and `n` characters: with a limit of 1, a text starting with a
    // surrogate pair gives `at` = 2, so both halves stay.
    for (int n = 0; n < limit && at < text.size(); ++n)
        at += text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    return text.left(at);
}

QString LineText(const TLineExtras& extras, const CountedString<75>& record) {
    return extras.Text.isEmpty() ? record.ToQString() : extras.Text;
}

QString LineText(const TLayoutSet& layouts, int state, int line) {
    return LineText(layouts.Extras.ForState(state).Line(line),
                    RecordText(layouts.ForState(state), line));
}

void SetLineText(TLayoutSet& layouts, int state, int line, const QString& text) {
    const QString kept = FirstCharacters(text, kMaxLineTextLength);
    TLineExtras& extras = layouts.Extras.ForState(state).Line(line);
    RecordText(layouts.ForState(state), line).Assign(kept);
    // Clearing the extras matters as much as filling them: an old text left here would hide the
    // one just stored in the record.
    extras.Text = AnsiCanHold(kept) ? QString() : kept;
}

QStringList WhatLayoutFileCannotKeep(const TLayoutSet& layouts) {
    QStringList lost;
    for (int state : {bstDefault, bstOver, bstDown}) {
        for (int line : {1, 2}) {
            const TLineExtras& extras = layouts.Extras.ForState(state).Line(line);
            const QString which = QStringLiteral("the %1 button's %2 text")
                                      .arg(StateWords(state), line == 1 ? QStringLiteral("first")
                                                                        : QStringLiteral("second"));
            if (!extras.Text.isEmpty())
                lost << QStringLiteral("%1 \"%2\" (characters outside Windows-1252)")
                            .arg(which, extras.Text);
            if (!extras.FontFile.isEmpty())
                lost << QStringLiteral("%1's font file \"%2\"").arg(which, extras.FontFile);
        }
    }
    if (layouts.Extras.SmoothEdges) lost << QStringLiteral("the Smooth Edges setting");
    return lost;
}

} // namespace plk
