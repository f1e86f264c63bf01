#pragma once
// The captions of a multiple export: one caption per line of the caption
// list, each split into the button's two text lines at the first "{}".
#include <QString>
#include <QStringList>

namespace plk {

// The text before the first "{}", or the whole line when it holds none.
QString CaptionText1(const QString& line);
// The text after the first "{}" (a later "{}" stays in it), or "" when the
// line holds none.
QString CaptionText2(const QString& line);

// The caption lines of a list as typed: line breaks (CR LF, LF or CR)
// separate them; an empty last line does not count, an empty line anywhere
// else does (it gives buttons without text). "" holds no line.
QStringList CaptionLines(const QString& text);

} // namespace plk
