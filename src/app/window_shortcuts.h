#pragma once
// A text or number box claims the usual editing keys for itself: with the
// focus in one (the usual state after typing a value), Ctrl+Z would undo only
// that box's typing, or nothing. The document's Undo and Redo belong to the
// window: their keys reach them from every box.
#include <QList>

class QAction;
class QWidget;

namespace plk {

// Lets the shortcuts of `actions` through every text and number box below
// `root`, boxes added later included.
void KeepShortcutsForTheWindow(QWidget* root, const QList<QAction*>& actions);

} // namespace plk
