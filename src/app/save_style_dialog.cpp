/*
 * Builds the dialog that asks for a style's name and description. It stores nothing itself: OK and
 * Cancel only end it, and the texts stay in the public edits for the caller to read. The name
 * decides whether OK can be pressed.
 */
#include "save_style_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plk {

TfrmSaveStyle::TfrmSaveStyle(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSaveStyle"));
    setWindowTitle(QStringLiteral("Save as Style"));
    NameEdit = new QLineEdit;
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setMaxLength(60);
    DescriptionEdit = new QLineEdit;
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    DescriptionEdit->setMaxLength(200);
    DescriptionEdit->setPlaceholderText(QStringLiteral("What the style looks like, in one line"));
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), NameEdit);
    form->addRow(QStringLiteral("&Description:"), DescriptionEdit);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(Buttons);

    // A name of spaces alone counts as empty. The edit's text is left untrimmed, so the caller
    // gets any outer spaces.
    const auto update = [this] {
        Buttons->button(QDialogButtonBox::Ok)->setEnabled(!NameEdit->text().trimmed().isEmpty());
    };
    connect(NameEdit, &QLineEdit::textChanged, this, update);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // No textChanged has come yet, so this first call is what disables OK for the empty name.
    update();
    resize(420, sizeHint().height());
}

} // namespace plk
