#pragma once
// The tool bar images and the program icon, drawn here so the program ships
// no image files of its own.
#include <QIcon>

namespace plk {

enum class ToolIcon { New, Open, Save, ExportMultiple, ExportAnimated, Help };

QIcon MakeToolIcon(ToolIcon icon);
QIcon MakeProgramIcon();

} // namespace plk
