#pragma once
// A text edit whose text becomes a button's text line: any language, at most
// the 75 characters (code points, so an emoji counts once) a line keeps.
// Longer typed or pasted text is refused as a whole rather than cut
// somewhere the user did not choose.
#include <QValidator>

namespace plk {

class LineTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace plk
