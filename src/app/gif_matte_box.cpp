/*
 * Builds the captioned colour box with Default preselected, and turns its selection into a pixel
 * value.
 */
#include "gif_matte_box.h"

#include "platform/canvas_pixels.h"

#include <QLabel>

namespace plk {

GifMatteControls MakeGifMatteControls(UserDialogs& dialogs, QWidget* parent) {
    GifMatteControls c;
    c.Label = new QLabel(QStringLiteral("GIF &Matte:"), parent);
    c.Label->setObjectName(QStringLiteral("MatteLabel"));
    c.Box = new ColorBox(dialogs, parent);
    c.Box->setObjectName(QStringLiteral("MatteBox"));
    c.Box->SetSelected(clDefault);
    c.Box->setToolTip(QStringLiteral(
        "A GIF keeps pixels either shown or transparent: with Transparent Corners, soft edges "
        "are blended over this page colour (Default: the button's transparent colour)"));
    // With the buddy set, the caption's Alt+M shortcut moves the focus to the box.
    c.Label->setBuddy(c.Box);
    return c;
}

std::optional<QRgb> ChosenMatte(const ColorBox& box) {
    const TColor c = box.Selected();
    // Default has to be caught before the conversion, because callers tell it from a real colour
    // by the empty optional.
    if (c == clDefault) return std::nullopt;
    return PixelOf(c);
}

} // namespace plk
