#pragma once
// The colour box of the export dialogs that choose what a GIF with
// transparent corners blends the buttons' soft edges over: "Default" for
// each button's transparent colour, or the page colour the GIF is meant for.
#include "color_box.h"

#include <QRgb>
#include <optional>

class QLabel;

namespace plk {

struct GifMatteControls {
    QLabel* Label = nullptr; // "GIF &Matte:"
    ColorBox* Box = nullptr; // objectName "MatteBox"
};
GifMatteControls MakeGifMatteControls(UserDialogs& dialogs, QWidget* parent);

// The chosen matte; unset for "Default".
std::optional<QRgb> ChosenMatte(const ColorBox& box);

} // namespace plk
