/*
 * Maps the names of the button panel's parts to states, and states to captions.
 */
#include "state_names.h"

#include "model/button_layout.h"

namespace plk {

int StateForSenderName(const QString& name) {
    if (name == QLatin1String("Image1") || name == QLatin1String("GroupBox1")) return bstDefault;
    // The numbers cross here: GroupBox3 belongs with Image2 and GroupBox2 with Image3, so a state
    // cannot be worked out from the digit.
    if (name == QLatin1String("Image2") || name == QLatin1String("GroupBox3")) return bstOver;
    if (name == QLatin1String("Image3") || name == QLatin1String("GroupBox2")) return bstDown;
    return 0;
}

QString StateCaption(int state) {
    return state == bstDefault ? QStringLiteral("Default")
           : state == bstOver  ? QStringLiteral("Mouse Over")
                               : QStringLiteral("Mouse Down");
}

} // namespace plk
