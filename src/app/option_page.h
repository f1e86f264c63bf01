#pragma once
// The pieces the group bars of the main window and the text effect dialog
// are built from: named and hinted controls, and a page of "label: control"
// rows for a QToolBox.
#include "model/control_ranges.h"

#include <QString>
#include <QWidget>
#include <initializer_list>

class QGridLayout;
class QLabel;

namespace plk {

class SpinEdit;

// Gives `widget` the name the handlers and tests know it by, and its hint as
// tool tip and status tip (the status bar shows the hint under the mouse).
template <class W> W* Named(W* widget, const QString& name, const QString& hint = {}) {
    widget->setObjectName(name);
    if (!hint.isEmpty()) {
        widget->setToolTip(hint);
        widget->setStatusTip(hint);
    }
    return widget;
}

// A label for a file name: plain text (never markup), `width` wide, one
// line high even while empty.
QLabel* MakeFileNameLabel(const QString& name, int width);
// The same for a path that is shown cut in the middle when too long, with
// the whole path as tool tip (a PathLabel).
QLabel* MakePathLabel(const QString& name, int width);

// A spin edit over `range`, wide enough for "-20" to "1000" and the arrows.
SpinEdit* MakeSpin(const ranges::Range& range, const QString& name, const QString& hint);

// One group bar page: a column of "label: control" rows, scrolled when the
// window is too low to show it whole.
class OptionPage {
public:
    OptionPage();
    void Row(const QString& label, QWidget* control);
    // A control under its label, using the whole width.
    void WideRow(const QString& label, QWidget* control);
    void Widgets(std::initializer_list<QWidget*> stacked);
    // Controls side by side in one row across the page.
    void SideBySide(std::initializer_list<QWidget*> controls);
    void Space(int pixels);
    QWidget* Finish();

private:
    QWidget* page_;
    QGridLayout* grid_;
    int row_ = 0;
};

} // namespace plk
