#pragma once
// The tool bar images and the program icon, drawn here so the program ships
// no image files of its own.
#include <QIcon>
#include <QImage>
#include <array>

namespace plk {

enum class ToolIcon { New, Open, Save, ExportMultiple, ExportAnimated, Help };

QIcon MakeToolIcon(ToolIcon icon);
QIcon MakeProgramIcon();

// The sizes the program icon is drawn and installed at.
inline constexpr std::array<int, 6> kProgramIconSizes{16, 32, 48, 64, 128, 256};
// The program icon at `size` x `size` pixels on a transparent ground.
QImage DrawProgramIcon(int size);

} // namespace plk
