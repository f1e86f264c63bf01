#pragma once
// --scale N of the commands that draw buttons: 1 (the default), 2 or 3,
// the buttons drawn at that many times their size (render/scaled_layout.h).
#include "platform/result.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace plk::cli {

QCommandLineOption ScaleOption();

// The parsed --scale; its refusal says which values are allowed.
Result<int> ParsedScale(const QCommandLineParser& parsed);

} // namespace plk::cli
