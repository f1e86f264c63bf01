/*
 * Refuses any edit that AnsiCanHold rejects, without ever answering Intermediate.
 */
#include "ansi_text_validator.h"

#include "platform/ansi_text.h"

namespace plk {

QValidator::State AnsiTextValidator::validate(QString& input, int&) const {
    return AnsiCanHold(input) ? Acceptable : Invalid;
}

} // namespace plk
