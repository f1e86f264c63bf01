#pragma once
// How the editor's text boxes hand their text to a record.
#include <QString>

namespace plk {

// Without leading and trailing blanks and control characters (codes 0..32).
QString TrimBlanks(const QString& text);

// The first `length` characters.
QString CutText(const QString& text, int length);

} // namespace plk
