#include "spin_edit.h"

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

void SpinEdit::SetValue(int value) {
    setValue(std::clamp(value, minimum(), maximum())); // QSpinBox clamps too; this says so
}

} // namespace plk
