/*
 * Runs on the caller's own thread: the working loop calls Advance between steps, and that call
 * delivers waiting events. A click on Cancel only sets a flag, so the loop must stop when Advance
 * returns false.
 */
#include "progress_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace plk {

// CustomizeWindowHint with only the title hint leaves out the close button.
TfrmProgress::TfrmProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Progress"));
    // Only Cancel answers while the batch runs; the editor waits for it.
    setWindowModality(Qt::ApplicationModal);

    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setMinimum(0);
    Bar->setFixedSize(321, 25);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        // The greyed button shows that the click was taken. The flag is not reset, so each run
        // needs a new window.
        CancelButton->setEnabled(false);
    });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Bar);
    layout->addWidget(CancelButton);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TfrmProgress::Advance(int position) {
    if (Bar->value() != position) Bar->setValue(position);
    // Events run before the flag is read, so a click already waiting counts in this same call.
    QCoreApplication::processEvents();
    return !cancelled_;
}

} // namespace plk
