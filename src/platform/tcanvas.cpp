#include "tcanvas.h"

#include "tbitmap.h"

#include <algorithm>

namespace plk {

TCanvas::TCanvas(TBitmap& owner) : owner_(owner) {}

TColor TCanvas::Pixel(int x, int y) const { return owner_.Pixel(x, y); }

bool TCanvas::ClipAllows(int x, int y) const {
    if (x < 0 || y < 0 || x >= owner_.Width() || y >= owner_.Height()) return false;
    if (!hasClip_) return true;
    if (x >= clipMask_.width() || y >= clipMask_.height()) return false;
    return clipMask_.constScanLine(y)[x] != 0;
}

void TCanvas::WritableRow(int64_t y, const uchar*& mask, int& limit) const {
    mask = nullptr;
    limit = 0;
    if (y < 0 || y >= owner_.Height()) return;
    limit = owner_.Width();
    if (!hasClip_) return;
    // A mask made for another size admits nothing beyond its own extent.
    if (y >= clipMask_.height()) {
        limit = 0;
        return;
    }
    limit = std::min(limit, clipMask_.width());
    mask = clipMask_.constScanLine(int(y));
}

void TCanvas::PaintSpan(int64_t y, int64_t x0, int64_t x1, QRgb colour) {
    const uchar* mask;
    int limit;
    WritableRow(y, mask, limit);
    const int a = int(std::clamp<int64_t>(x0, 0, limit));
    const int b = int(std::clamp<int64_t>(x1, 0, limit));
    if (a >= b) return;
    QRgb* row = reinterpret_cast<QRgb*>(owner_.Image().scanLine(int(y)));
    if (!mask) {
        std::fill(row + a, row + b, colour);
        return;
    }
    for (int x = a; x < b; ++x)
        if (mask[x]) row[x] = colour;
}

} // namespace plk
