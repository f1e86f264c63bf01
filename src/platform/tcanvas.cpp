#include "tcanvas.h"

#include "tbitmap.h"

namespace plk {

TCanvas::TCanvas(TBitmap& owner) : owner_(owner) {}

TColor TCanvas::Pixel(int x, int y) const { return owner_.Pixel(x, y); }

bool TCanvas::ClipAllows(int x, int y) const {
    if (!hasClip_) return true;
    if (x < 0 || y < 0 || x >= clipMask_.width() || y >= clipMask_.height()) return false;
    return clipMask_.constScanLine(y)[x] != 0;
}

} // namespace plk
