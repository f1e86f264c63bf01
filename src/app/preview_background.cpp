/*
 * Turns a preview background into its INI text and back, and into the brush that paints it. The
 * two text functions are a pair: a form the first writes must be one the second reads, or a saved
 * choice comes back as the checkerboard. Both switches fall through to the checkerboard as well.
 */
#include "preview_background.h"

#include <QPainter>
#include <QPixmap>

namespace plk {

namespace {
const QColor kLightPage(0xff, 0xff, 0xff);
const QColor kDarkPage(0x11, 0x18, 0x27);
} // namespace

QString PreviewBackgroundText(const TPreviewBackground& background) {
    switch (background.Kind) {
    case PreviewBackground::Light:
        return QStringLiteral("light");
    case PreviewBackground::Dark:
        return QStringLiteral("dark");
    case PreviewBackground::Colour:
        return background.Colour.name(QColor::HexRgb);
    case PreviewBackground::Checkerboard:
        break;
    }
    return QStringLiteral("checkerboard");
}

// Outer spaces and case do not matter: " Dark " reads as dark and "#FF8000" as that colour, while
// "#fff" and "red" give the checkerboard.
TPreviewBackground PreviewBackgroundFromText(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("light")) return {PreviewBackground::Light, {}};
    if (t == QLatin1String("dark")) return {PreviewBackground::Dark, {}};
    // Only the one written form: a colour name Qt happens to know is not one.
    if (t.size() == 7 && t.startsWith(QLatin1Char('#')) && QColor::isValidColorName(t))
        return {PreviewBackground::Colour, QColor::fromString(t)};
    return {};
}

QBrush PreviewBackgroundBrush(const TPreviewBackground& background) {
    switch (background.Kind) {
    case PreviewBackground::Light:
        return kLightPage;
    case PreviewBackground::Dark:
        return kDarkPage;
    case PreviewBackground::Colour:
        return background.Colour;
    case PreviewBackground::Checkerboard:
        break;
    }
    // Squares of 8 pixels, as image programs show transparency.
    QPixmap tile(16, 16);
    tile.fill(QColor(0xff, 0xff, 0xff));
    QPainter p(&tile);
    // Grey in two opposite quarters of the tile makes the squares alternate when the brush repeats
    // it.
    p.fillRect(0, 0, 8, 8, QColor(0xcc, 0xcc, 0xcc));
    p.fillRect(8, 8, 8, 8, QColor(0xcc, 0xcc, 0xcc));
    return tile;
}

} // namespace plk
