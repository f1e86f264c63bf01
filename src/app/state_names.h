#pragma once
// Which state a clicked part of the button panel stands for.
#include "model/button_layout.h"

#include <QString>

namespace plk {

// "Image1"/"GroupBox1": Default (1); "Image2"/"GroupBox3": Mouse Over (2);
// "Image3"/"GroupBox2": Mouse Down (3); 0 for any other name.
int StateForSenderName(const QString& name);

// The state as the button panel names it: "Default", "Mouse Over",
// "Mouse Down" (any state but 1 and 2).
QString StateCaption(int state);

// The slot of a state in the window's per-state arrays (pictures, picture
// boxes): 0, 1, 2; any state but Default and Mouse Over is Mouse Down.
inline int StateSlot(int state) {
    return state == bstDefault ? 0 : state == bstOver ? 1 : 2;
}

} // namespace plk
