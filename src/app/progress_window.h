#pragma once
// The progress window of a long export: a bar that moves as the batch goes
// on, and Cancel, which stops the batch before its next file.
#include <QDialog>

class QProgressBar;
class QPushButton;

namespace plk {

class TfrmProgress : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* parent = nullptr);

    QProgressBar* Bar;
    QPushButton* CancelButton;

    bool Cancelled() const { return cancelled_; }
    // Moves the bar and lets the window answer (repaint, Cancel); false once
    // Cancel has been pressed.
    bool Advance(int position);

private:
    bool cancelled_ = false;
};

} // namespace plk
