/*
 * Pixel reads go to the owning bitmap, while span writes and clip queries take their bounds from
 * WritableRow, which cuts a row to bitmap and clip.
 */
#include "tcanvas.h"

#include "tbitmap.h"

#include <algorithm>

namespace plk {

TCanvas::TCanvas(TBitmap& owner) : owner_(owner) {}

TColor TCanvas::Pixel(int x, int y) const {
    return owner_.Pixel(x, y);
}

bool TCanvas::ClipAllows(int x, int y) const {
    int from, to;
    WritableRow(y, from, to);
    return x >= from && x < to;
}

void TCanvas::WritableRow(int64_t y, int& from, int& to) const {
    from = to = 0;
    if (y < 0 || y >= owner_.Height()) return;
    to = owner_.Width();
    if (!hasClip_) return;
    // A region made for another size allows nothing beyond its own extent.
    if (y >= int64_t(clipRows_.size())) {
        to = 0;
        return;
    }
    const ColumnSpan s = clipRows_[size_t(y)];
    from = s.From;
    to = std::min(to, s.To);
    // PaintSpan passes these bounds to std::clamp, which requires from <= to.
    if (from >= to) from = to = 0;
}

void TCanvas::PaintSpan(int64_t y, int64_t x0, int64_t x1, QRgb colour) {
    int from, to;
    WritableRow(y, from, to);
    // Clamped before narrowing, so far-off 64-bit coordinates cannot wrap: with columns [2, 8)
    // writable, -5..20 becomes 2..8. A row off the bitmap gives 0..0 and returns before scanLine.
    const int a = int(std::clamp<int64_t>(x0, from, to));
    const int b = int(std::clamp<int64_t>(x1, from, to));
    if (a >= b) return;
    QRgb* row = reinterpret_cast<QRgb*>(owner_.Image().scanLine(int(y)));
    std::fill(row + a, row + b, colour);
}

} // namespace plk
