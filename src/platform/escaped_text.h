#pragma once
// Text from outside (file names, names stored in layouts) shown in a message
// must not act on the terminal or the dialog: control characters and the
// bidirectional overrides are shown as escapes instead.
#include <QString>

namespace plk {

enum class LineBreaks { Escape, Keep };

// `text` with control characters shown as \n, \t, \r or \xHH and bidi
// controls as \uHHHH. With LineBreaks::Keep a line feed stays one, for
// messages of several lines shown in a window.
QString EscapeControlCharacters(const QString& text, LineBreaks lineBreaks = LineBreaks::Escape);

} // namespace plk
