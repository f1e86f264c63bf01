#pragma once
// A text edit whose text goes into a layout record takes only characters the
// record can keep (Windows-1252): "Ωmega" would otherwise be drawn and saved
// as "?mega" without a word. Typed or pasted text holding another character
// is refused as a whole, as a validator refuses any invalid input.
#include <QValidator>

namespace plk {

class AnsiTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace plk
