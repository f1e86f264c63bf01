#pragma once
// What a layout keeps beside its three records: texts and settings a .PL4
// file has no room for. Only a layout document (.plk) stores them; a .PL4
// file is written only when all of them are at their defaults.
#include "counted_string.h"

#include <QString>
#include <QStringList>

namespace plk {

struct TLayoutSet;

// One text line of one state.
struct TLineExtras {
    // The line's whole text when the record cannot hold it (characters
    // outside Windows-1252); the record then keeps the same text with '?'
    // for those characters. Empty: the record's text is the line's.
    QString Text;
    // A font file (TTF, OTF, WOFF, WOFF2) drawn instead of the record's
    // FontName, as an absolute path; empty: the installed family.
    QString FontFile;

    bool operator==(const TLineExtras&) const = default;
    bool Empty() const { return Text.isEmpty() && FontFile.isEmpty(); }
};

struct TStateExtras {
    TLineExtras Line1;
    TLineExtras Line2;

    bool operator==(const TStateExtras&) const = default;
    bool Empty() const { return Line1.Empty() && Line2.Empty(); }
    const TLineExtras& Line(int line) const { return line == 2 ? Line2 : Line1; }
    TLineExtras& Line(int line) { return line == 2 ? Line2 : Line1; }
};

struct TDocumentExtras {
    TStateExtras Default;
    TStateExtras Over;
    TStateExtras Down;
    // Shape edges drawn with exact area coverage instead of the hard
    // staircase; off for every .PL4 layout.
    bool SmoothEdges = false;

    bool operator==(const TDocumentExtras&) const = default;
    bool Empty() const { return Default.Empty() && Over.Empty() && Down.Empty() && !SmoothEdges; }
    // `state` is bstDefault, bstOver or bstDown.
    const TStateExtras& ForState(int state) const;
    TStateExtras& ForState(int state);
};

// The most characters (code points) a text line holds, in either format.
inline constexpr int kMaxLineTextLength = 75;

// The first `limit` characters (code points) of `text`, as a line keeps
// them: never cut inside a surrogate pair.
QString FirstCharacters(const QString& text, int limit);

// The text of line 1 or 2 of `state` as it is drawn.
QString LineText(const TLayoutSet& layouts, int state, int line);
// The same from the line's extras and the record's text field.
QString LineText(const TLineExtras& extras, const CountedString<75>& record);
// Stores `text` (at most kMaxLineTextLength characters, cut there) in the
// record when it holds it whole, else in the extras with the record's copy
// made of the characters Windows-1252 has and '?' for the others.
void SetLineText(TLayoutSet& layouts, int state, int line, const QString& text);

// What a .PL4 file would lose of `layouts`, one plain sentence each, such as
// "the Mouse Over button's first text "Привет" (characters outside
// Windows-1252)"; empty when it loses nothing.
QStringList WhatLayoutFileCannotKeep(const TLayoutSet& layouts);

} // namespace plk
