// Filled figures of the canvas; the pixel rules are described in tcanvas.h.
#include "canvas_pixels.h"
#include "tbitmap.h"
#include "tcanvas.h"

#include <algorithm>

namespace plk {

namespace {

// The pen as it draws: none, or a width of at least one pixel.
int64_t EffectivePenWidth(const TPen& pen) {
    // Zero is the "no pen" signal: Polygon stops on it, and DrawFigure hands it to FigureAreas as
    // the pen width.
    if (pen.Style == TPenStyle::psClear) return 0;
    // A Width of 0 or less still draws, as a one-pixel line.
    return std::max(pen.Width, 1);
}

// Rows of [top, bottom) that lie on a bitmap of height h.
void VisibleRows(int64_t top, int64_t bottom, int h, int64_t& from, int64_t& to) {
    // The result may be reversed: rows -5..-2 on a bitmap of height 10 give from = 0 and to = -2,
    // so callers must loop with y < to.
    from = std::max<int64_t>(top, 0);
    to = std::min<int64_t>(bottom, h);
}

} // namespace

void TCanvas::FillRect(const TRect64& r) {
    if (Brush.Style == TBrushStyle::bsClear) return;
    // Inverted edges still fill: Left 5 and Right 2 give the span [3, 6), columns 3 to 5.
    const raster::Span cols = raster::FillRange(r.Left, r.Right);
    const raster::Span rows = raster::FillRange(r.Top, r.Bottom);
    // Only columns need this test, since an empty row range leaves the loop below with nothing to
    // do.
    if (cols.Empty()) return;
    const QRgb colour = PixelOf(Brush.Color);
    int64_t from, to;
    VisibleRows(rows.X0, rows.X1, owner_.Height(), from, to);
    for (int64_t y = from; y < to; ++y)
        PaintSpan(y, cols.X0, cols.X1, colour);
}

void TCanvas::DrawFigure(raster::FigureKind kind, const TRect64& box, int64_t cornerW,
                         int64_t cornerH) {
    const raster::FigureAreas f(kind, box, cornerW, cornerH, EffectivePenWidth(Pen));
    const raster::RoundedBox& all = f.Outline();
    if (all.Empty()) return;
    const bool brush = Brush.Style == TBrushStyle::bsSolid;
    const QRgb brushColour = PixelOf(Brush.Color);
    const QRgb penColour = PixelOf(Pen.Color);
    int64_t from, to;
    VisibleRows(all.Top(), all.Bottom(), owner_.Height(), from, to);
    raster::Span parts[2];
    for (int64_t y = from; y < to; ++y) {
        if (brush) {
            // With a pen this is only the part inside the ring; without one it is the whole
            // outline.
            const raster::Span s = f.BrushRow(y);
            PaintSpan(y, s.X0, s.X1, brushColour);
        }
        if (f.HasPen()) {
            const int n = f.PenRow(y, parts);
            for (int i = 0; i < n; ++i)
                PaintSpan(y, parts[i].X0, parts[i].X1, penColour);
        }
    }
}

void TCanvas::Rectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    DrawFigure(raster::FigureKind::Rectangle, TRect64(x1, y1, x2, y2), 0, 0);
}

void TCanvas::RoundRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t cornerWidth,
                        int64_t cornerHeight) {
    DrawFigure(raster::FigureKind::RoundRect, TRect64(x1, y1, x2, y2), cornerWidth, cornerHeight);
}

void TCanvas::Ellipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    // The kind alone selects corner ellipses as large as the box, so the zeros carry no size.
    DrawFigure(raster::FigureKind::Ellipse, TRect64(x1, y1, x2, y2), 0, 0);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    std::vector<raster::Point64> pts;
    pts.reserve(points.size());
    for (const TPoint& p : points)
        pts.push_back({p.X, p.Y});
    const int h = owner_.Height();

    // The fill goes first so that the strokes, which straddle the border, cover its edge pixels.
    if (Brush.Style == TBrushStyle::bsSolid) {
        const QRgb colour = PixelOf(Brush.Color);
        // Scan narrows 0..h to the polygon's own rows, so VisibleRows isn't needed here.
        raster::PolygonScanner(pts).Scan(
            0, h, [&](int64_t y, int64_t x0, int64_t x1) { PaintSpan(y, x0, x1, colour); });
    }
    const int64_t w = EffectivePenWidth(Pen);
    if (w == 0) return;
    const QRgb colour = PixelOf(Pen.Color);
    // The modulo closes the outline: three points give edges 0-1, 1-2 and 2-0, and a single point
    // is joined to itself.
    for (size_t k = 0; k < pts.size(); ++k) {
        const auto stroke = raster::PenStroke(pts[k], pts[(k + 1) % pts.size()], w);
        // Each stroke is scanned on its own because the even-odd rule would leave holes where
        // strokes overlap at the corners if they shared one scan.
        raster::PolygonScanner(stroke).Scan(
            0, h, [&](int64_t y, int64_t x0, int64_t x1) { PaintSpan(y, x0, x1, colour); });
    }
}

} // namespace plk
