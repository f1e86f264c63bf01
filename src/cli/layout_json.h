#pragma once
// The three records of a layout as JSON, fields in record order.
#include "model/button_layout.h"

#include <QString>

namespace plk::cli {

QString LayoutSetToJson(const TLayoutSet& layouts);

} // namespace plk::cli
