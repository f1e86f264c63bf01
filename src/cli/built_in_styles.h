#pragma once
// The styles the tool offers: the built-in ones beside it or installed with it.
#include "cli.h"
#include "model/layout_styles.h"

#include <optional>
#include <vector>

namespace plk::cli {

// The built-in styles; null after reporting (exit code 1) that they cannot be read.
std::optional<std::vector<TLayoutStyle>> ToolStyles(Io& io, int& code);

} // namespace plk::cli
