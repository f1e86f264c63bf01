#include "option_page.h"

#include "path_label.h"
#include "spin_edit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace plk {

SpinEdit* MakeSpin(const ranges::Range& range, const QString& name, const QString& hint) {
    auto* spin = Named(new SpinEdit(range.Min, range.Max), name, hint);
    spin->setFixedWidth(72);
    return spin;
}

QLabel* MakeFileNameLabel(const QString& name, int width) {
    auto* label = Named(new QLabel, name);
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(width);
    // An empty label would otherwise ask for less height, and the rows below would shift once a
    // name appears.
    label->setMinimumHeight(label->fontMetrics().height());
    return label;
}

QLabel* MakePathLabel(const QString& name, int width) {
    auto* label = Named(new PathLabel, name);
    label->setFixedWidth(width);
    label->setMinimumHeight(label->fontMetrics().height());
    return label;
}

// page_ has no parent until Finish hands it over. It is declared before grid_, which needs it
// during construction.
OptionPage::OptionPage() : page_(new QWidget), grid_(new QGridLayout(page_)) {
    // Tight enough that every row of the main window's longest page shows in
    // the window's default size without scrolling.
    grid_->setContentsMargins(6, 3, 6, 3);
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(2);
    grid_->setColumnStretch(1, 1);
}

void OptionPage::Row(const QString& label, QWidget* control) {
    if (!label.isEmpty()) {
        auto* l = new QLabel(label);
        // Only a control that takes the focus can be the label's Alt key's aim.
        if (control->focusPolicy() != Qt::NoFocus) l->setBuddy(control);
        grid_->addWidget(l, row_, 0);
        grid_->addWidget(control, row_, 1, Qt::AlignLeft);
    } else {
        grid_->addWidget(control, row_, 0, 1, 2);
    }
    ++row_;
}

void OptionPage::WideRow(const QString& label, QWidget* control) {
    // The label sits right on its control, as one row of the page.
    auto* pair = new QVBoxLayout;
    pair->setSpacing(0);
    auto* l = new QLabel(label);
    l->setBuddy(control);
    pair->addWidget(l);
    pair->addWidget(control);
    grid_->addLayout(pair, row_++, 0, 1, 2);
}

// All the widgets share one cell and row_ advances once, so they overlap if more than one is
// visible.
void OptionPage::Widgets(std::initializer_list<QWidget*> stacked) {
    for (QWidget* w : stacked)
        grid_->addWidget(w, row_, 0, 1, 2);
    ++row_;
}

void OptionPage::SideBySide(std::initializer_list<QWidget*> controls) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : controls)
        layout->addWidget(w);
    grid_->addWidget(row, row_++, 0, 1, 2);
}

void OptionPage::Space(int pixels) {
    grid_->setRowMinimumHeight(row_++, pixels);
}

QWidget* OptionPage::Finish() {
    grid_->setRowStretch(row_, 1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(page_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page itself is no Tab stop: it would take the focus and show none.
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

} // namespace plk
