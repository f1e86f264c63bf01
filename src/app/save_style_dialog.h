#pragma once
// "Save as Style": the name and the one-line description under which the
// open layout is kept as a style of the user's own.
#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

namespace plk {

class TfrmSaveStyle : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSaveStyle(QWidget* parent = nullptr);

    QLineEdit* NameEdit = nullptr;        // required: OK waits for it
    QLineEdit* DescriptionEdit = nullptr; // may stay empty
    QDialogButtonBox* Buttons = nullptr;
};

} // namespace plk
