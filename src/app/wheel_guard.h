#pragma once
// The option pages scroll under the mouse wheel. A spin box or drop-down list
// that merely lies under the pointer must not take the wheel as an edit (one
// notch would turn Blue into Fuchsia): it changes with the wheel only once the
// user has given it focus; otherwise the wheel scrolls the page.
class QWidget;

namespace plk {

// Guards every spin box and drop-down list below `root`.
void GuardWheelEdits(QWidget* root);

} // namespace plk
