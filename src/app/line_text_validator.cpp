/*
 * Answers Acceptable or Invalid, never Intermediate, so a line edit refuses overlong input
 * outright.
 */
#include "line_text_validator.h"

#include "model/document_extras.h"

namespace plk {

QValidator::State LineTextValidator::validate(QString& input, int&) const {
    return input.toUcs4().size() <= kMaxLineTextLength ? Acceptable : Invalid;
}

} // namespace plk
