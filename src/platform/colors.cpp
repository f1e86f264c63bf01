#include "colors.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace plk {

namespace {

// Windows' standard scheme, in system colour index order.
constexpr std::array<TColor, 31> kClassic = {
    RGB(200, 200, 200), // 0 scroll bar
    RGB(0, 128, 128),   // 1 background (desktop)
    RGB(0, 0, 128),     // 2 active caption
    RGB(128, 128, 128), // 3 inactive caption
    RGB(192, 192, 192), // 4 menu
    RGB(255, 255, 255), // 5 window
    RGB(0, 0, 0),       // 6 window frame
    RGB(0, 0, 0),       // 7 menu text
    RGB(0, 0, 0),       // 8 window text
    RGB(255, 255, 255), // 9 caption text
    RGB(192, 192, 192), // 10 active border
    RGB(192, 192, 192), // 11 inactive border
    RGB(128, 128, 128), // 12 application workspace
    RGB(0, 0, 128),     // 13 highlight
    RGB(255, 255, 255), // 14 highlight text
    RGB(192, 192, 192), // 15 button face
    RGB(128, 128, 128), // 16 button shadow
    RGB(128, 128, 128), // 17 gray text
    RGB(0, 0, 0),       // 18 button text
    RGB(192, 192, 192), // 19 inactive caption text
    RGB(255, 255, 255), // 20 button highlight
    RGB(0, 0, 0),       // 21 3D dark shadow
    RGB(223, 223, 223), // 22 3D light
    RGB(0, 0, 0),       // 23 info text
    RGB(255, 255, 225), // 24 info background
    RGB(180, 180, 180), // 25 (unused)
    RGB(0, 0, 255),     // 26 hot light
    RGB(16, 132, 208),  // 27 gradient active caption
    RGB(181, 181, 181), // 28 gradient inactive caption
    RGB(49, 106, 197),  // 29 menu highlight
    RGB(192, 192, 192), // 30 menu bar
};

std::optional<QPalette::ColorRole> PaletteRole(int index) {
    switch (index) {
    case 4:
        return QPalette::Window; // menu
    case 5:
        return QPalette::Base; // window
    case 7:
        return QPalette::WindowText; // menu text
    case 8:
        return QPalette::Text; // window text
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button; // button face
    case 16:
        return QPalette::Dark; // button shadow
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light; // button highlight
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return std::nullopt;
    }
}

} // namespace

TColor ClassicSystemColor(int index) {
    if (index < 0 || index >= static_cast<int>(kClassic.size())) return clBlack;
    return kClassic[static_cast<size_t>(index)];
}

TColor GetSysColor(int index) {
    if (qGuiApp) {
        if (auto role = PaletteRole(index)) {
            return FromQColor(QGuiApplication::palette().color(QPalette::Active, *role));
        }
    }
    return ClassicSystemColor(index);
}

TColor ColorToRGB(TColor c) {
    if (IsSystemColor(c))
        return GetSysColor(static_cast<int>(static_cast<uint32_t>(c) & 0x7FFFFFFFu));
    return c;
}

QColor ToQColor(TColor c) {
    const TColor v = ColorToRGB(c);
    return QColor(GetRValue(v), GetGValue(v), GetBValue(v));
}

TColor FromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace plk
