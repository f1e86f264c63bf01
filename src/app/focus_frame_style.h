#pragma once
// Where the desktop's style draws no sign of the keyboard focus, the editor
// adds its focus frame: on the page headers of the group bars, and on a
// dialog's default button (whose highlighted frame looks the same with the
// focus as without it).
namespace plk {

// Makes the application's style draw those frames; call once, after the
// QApplication exists and before any window is built.
void InstallFocusFrameStyle();

} // namespace plk
