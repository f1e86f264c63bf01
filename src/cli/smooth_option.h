#pragma once
// --smooth of the commands that draw buttons: the layout's Smooth Edges
// setting turned on for the run, the layout file left as it is.
#include "model/button_layout.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace plk::cli {

QCommandLineOption SmoothOption();

// Turns Smooth Edges on in `layouts` when --smooth was given (a layout
// that has it on keeps it either way).
void ApplySmoothOption(const QCommandLineParser& parsed, TLayoutSet& layouts);

} // namespace plk::cli
