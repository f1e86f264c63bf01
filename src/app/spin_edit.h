#pragma once
// A spin edit with the classic behaviour the layouts were designed with:
// values set from outside are brought into the range, the change signal
// follows the text (also while it is no valid number), and a box holding no
// valid number reads as its minimum; when the user leaves such a box (focus
// moves on, Enter) it shows that minimum, so box, layout and buttons agree.
#include <QSpinBox>

namespace plk {

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    SpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    // The value a store takes: the number shown, or the minimum when the text
    // is not a valid number in the range (an emptied box, a lone minus sign).
    int Value() const;
    // Shows `value` brought into the range.
    void SetValue(int value);

signals:
    // The text changed: a new value, or typing that is no number yet.
    void Changed();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool TextIsValid() const;
    // An emptied or unfinished box takes the minimum it already stands for;
    // left alone, the spin box would put back its previous value instead.
    void ShowMinimumIfInvalid();
};

} // namespace plk
