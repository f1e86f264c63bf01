#include "spin_edit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace plk {

SpinEdit::SpinEdit(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setAccelerated(true);
    // A valid number arrives as a new value; anything else the spin box keeps
    // to itself, so it is taken from the editor directly.
    connect(this, &QSpinBox::textChanged, this, &SpinEdit::Changed);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!TextIsValid()) emit Changed();
    });
}

bool SpinEdit::TextIsValid() const {
    QString text = lineEdit()->text();
    int pos = 0;
    return validate(text, pos) == QValidator::Acceptable;
}

int SpinEdit::Value() const {
    return TextIsValid() ? valueFromText(lineEdit()->text()) : minimum();
}

void SpinEdit::ShowMinimumIfInvalid() {
    if (TextIsValid()) return;
    if (value() != minimum()) {
        setValue(minimum());
    } else {
        // setValue would not touch the text when the value stands already.
        lineEdit()->setText(textFromValue(minimum()));
    }
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    ShowMinimumIfInvalid();
    QSpinBox::focusOutEvent(event);
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) ShowMinimumIfInvalid();
    QSpinBox::keyPressEvent(event);
}

void SpinEdit::SetValue(int value) {
    setValue(std::clamp(value, minimum(), maximum())); // QSpinBox clamps too; this says so
}

} // namespace plk
