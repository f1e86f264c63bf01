// Text output of TCanvas: QPainter with the canvas font on the owner's image.
#include "tbitmap.h"
#include "tcanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace plk {

namespace {

// Draws `text` with its cell's top-left at (x, y) on `image`: the brush
// background first when solid, then the glyphs in the font colour.
void PaintText(QImage& image, int x, int y, const QString& text, const TFont& font,
               const TBrush& brush) {
    const QFont qf = font.ToQFont();
    const QFontMetrics fm(qf);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, font.Smoothing);
    if (brush.Style == TBrushStyle::bsSolid)
        p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.ascent() + fm.descent()),
                   ToQColor(brush.Color));
    p.setFont(qf);
    p.setPen(ToQColor(font.Color));
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

} // namespace

void TCanvas::TextOut(int x, int y, const QString& text) {
    QImage& image = owner_.Image();
    if (image.isNull() || text.isEmpty()) return;
    if (!hasClip_) {
        PaintText(image, x, y, text, Font, Brush);
        return;
    }
    // With a clip region, draw on a copy of the area the text can touch and
    // take back only the pixels the region allows.
    const TRect b = TextPaintBounds(Font, text);
    const auto clampX = [&](int64_t v) { return int(std::clamp<int64_t>(v, 0, image.width())); };
    const auto clampY = [&](int64_t v) { return int(std::clamp<int64_t>(v, 0, image.height())); };
    const int left = clampX(int64_t(x) + b.Left), right = clampX(int64_t(x) + b.Right);
    const int top = clampY(int64_t(y) + b.Top), bottom = clampY(int64_t(y) + b.Bottom);
    if (left >= right || top >= bottom) return;
    const QRect area(left, top, right - left, bottom - top);
    QImage scratch = image.copy(area);
    PaintText(scratch, x - area.left(), y - area.top(), text, Font, Brush);
    for (int row = 0; row < area.height(); ++row) {
        const int iy = area.top() + row;
        int first, end;
        WritableRow(iy, first, end);
        first = std::max(first, area.left());
        end = std::min(end, area.right() + 1);
        const QRgb* from = reinterpret_cast<const QRgb*>(scratch.constScanLine(row));
        QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(iy));
        for (int ix = first; ix < end; ++ix)
            to[ix] = from[ix - area.left()];
    }
}

int TCanvas::TextWidth(const QString& text) const {
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&) const {
    const QFontMetrics fm(Font.ToQFont());
    return fm.ascent() + fm.descent();
}

} // namespace plk
