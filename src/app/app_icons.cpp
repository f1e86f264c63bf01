/*
 * Paints the tool bar images and the program icon with QPainter. MakeToolIcon prepares a
 * transparent canvas and passes its painter to the helpers, which set pen and brush for themselves
 * and do not restore them. DrawProgramIcon works in a 32-unit square scaled to the wanted size,
 * and MakeProgramIcon collects its results into one icon. Pixmaps need a running GUI application,
 * so neither icon may be made before it exists.
 */
#include "app_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace plk {

namespace {

// The helpers use fixed coordinates meant for this side length; changing it alone would crop the
// drawings or leave a margin, not scale them.
constexpr int kSize = 24;

void DrawPage(QPainter& p) {
    QPainterPath page;
    page.moveTo(5, 2);
    page.lineTo(15, 2);
    page.lineTo(20, 7);
    page.lineTo(20, 22);
    page.lineTo(5, 22);
    page.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    // The fold ends at (15, 2) and (20, 7), the two ends of the page's cut corner, so these points
    // must move together with the outline.
    p.drawPolyline(QPolygonF({QPointF(15, 2), QPointF(15, 7), QPointF(20, 7)}));
}

void DrawFolder(QPainter& p) {
    p.setPen(QPen(QColor(120, 90, 10), 1));
    p.setBrush(QColor(240, 200, 80));
    // A pen one pixel wide is centred on its line, so an edge at 2.5 covers exactly the pixels
    // from 2 to 3. Whole coordinates would smear it over two under antialiasing.
    p.drawRect(QRectF(2.5, 7.5, 19, 13));
    p.drawRect(QRectF(2.5, 4.5, 8, 3));
    p.setBrush(QColor(250, 220, 120));
    // The slanted front overlaps the body and has to be drawn after it.
    QPolygonF front(
        {QPointF(2.5, 20.5), QPointF(6.5, 11.5), QPointF(23.5, 11.5), QPointF(21.5, 20.5)});
    p.drawPolygon(front);
}

void DrawDisk(QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(50, 90, 180));
    p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 3.5, 11, 6));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(7.5, 13.5, 9, 7));
}

void DrawSmallButton(QPainter& p, QRectF r, QColor color) {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(color);
    p.drawRoundedRect(r, 2, 2);
}

void DrawHelp(QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 120), 1));
    p.setBrush(QColor(60, 110, 210));
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

QIcon MakeToolIcon(ToolIcon icon) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case ToolIcon::New:
        DrawPage(p);
        break;
    case ToolIcon::Open:
        DrawFolder(p);
        break;
    case ToolIcon::Save:
        DrawDisk(p);
        break;
    case ToolIcon::ExportMultiple:
        // Each button lies 3 right of and 7 below the one before. At 6 high, the first ends at 8.5
        // and the next starts at 9.5.
        DrawSmallButton(p, QRectF(2.5, 2.5, 14, 6), QColor(80, 120, 230));
        DrawSmallButton(p, QRectF(5.5, 9.5, 14, 6), QColor(230, 90, 200));
        DrawSmallButton(p, QRectF(8.5, 16.5, 14, 6), QColor(60, 170, 80));
        break;
    case ToolIcon::ExportAnimated:
        DrawSmallButton(p, QRectF(2.5, 7.5, 19, 10), QColor(80, 120, 230));
        // DrawSmallButton leaves its dark pen set, which would outline the white triangle.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(9, 9.5), QPointF(16, 12.5), QPointF(9, 15.5)}));
        break;
    case ToolIcon::Help:
        DrawHelp(p);
        break;
    }
    return QIcon(pixmap);
}

QImage DrawProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The divisor is a floating-point number on purpose: size 16 gives 0.5, where whole-number
    // division would give 0 and draw nothing.
    const qreal s = size / 32.0;
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 128, 128));
    // The grey shadow goes first, 2.5 units right of and below the button that then covers most of
    // it.
    p.drawRoundedRect(QRectF(4, 9, 27, 18), 6, 6);
    QLinearGradient g(0, 6, 0, 24);
    g.setColorAt(0, QColor(110, 150, 255));
    g.setColorAt(1, QColor(20, 50, 170));
    p.setBrush(g);
    p.setPen(QPen(Qt::black, 1));
    p.drawRoundedRect(QRectF(1.5, 6.5, 27, 18), 6, 6);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1.5, 6.5, 27, 18), Qt::AlignCenter, QStringLiteral("P"));
    p.end();
    return image;
}

// Each size is painted separately, so a request such as the about box's 48 pixels finds its own
// drawing and not a rescaled one.
QIcon MakeProgramIcon() {
    QIcon icon;
    for (int size : kProgramIconSizes)
        icon.addPixmap(QPixmap::fromImage(DrawProgramIcon(size)));
    return icon;
}

} // namespace plk
