#pragma once
// The group bars (the main window's option bar, the text effect dialog's
// groups) open their pages from the keyboard: Tab reaches each header and
// Space or Enter opens it; Ctrl+PgDown and Ctrl+PgUp open the next and the
// previous page; Alt+1 to Alt+9 open a page by its number.
#include <QList>

class QAbstractButton;
class QToolBox;
class QWidget;

namespace plk {

// `bar`'s page headers, in page order.
QList<QAbstractButton*> GroupBarHeaders(QToolBox* bar);

// Sets the keys up; call once the bar holds all its pages. The keys work
// anywhere in `window`.
void MakeGroupBarKeyboardReachable(QToolBox* bar, QWidget* window);

} // namespace plk
