#pragma once
// Which state a clicked part of the button panel stands for.
#include <QString>

namespace plk {

// "Image1"/"GroupBox1": Default (1); "Image2"/"GroupBox3": Mouse Over (2);
// "Image3"/"GroupBox2": Mouse Down (3); 0 for any other name.
int StateForSenderName(const QString& name);

} // namespace plk
