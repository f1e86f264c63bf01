// Clip regions: a mask of the bitmap's size, set where drawing is allowed,
// rasterised by the same rules as the figures (a 1-pixel pen's extent).
#include "recycled_image.h"
#include "tbitmap.h"
#include "tcanvas.h"

#include <algorithm>
#include <cstring>

namespace plk {

void TCanvas::SelectClipArea(const raster::RoundedBox& area) {
    const int w = owner_.Width();
    const int h = owner_.Height();
    hasClip_ = true;
    clipMask_ = NewRecycledImage(w, h, QImage::Format_Grayscale8);
    if (clipMask_.isNull()) return; // an empty bitmap: nothing is allowed anyway
    clipMask_.fill(0);
    const int64_t from = std::max<int64_t>(area.Top(), 0);
    const int64_t to = std::min<int64_t>(area.Bottom(), h);
    for (int64_t y = from; y < to; ++y) {
        const raster::Span s = area.Row(y);
        const int a = int(std::clamp<int64_t>(s.X0, 0, w));
        const int b = int(std::clamp<int64_t>(s.X1, 0, w));
        if (a < b) std::memset(clipMask_.scanLine(int(y)) + a, 255, size_t(b - a));
    }
}

void TCanvas::SelectClipRect(const TRect64& box) {
    SelectClipArea(raster::RoundedBox(raster::Ordered(box), 0, 0));
}

void TCanvas::SelectClipRoundRect(const TRect64& box, int64_t cornerWidth, int64_t cornerHeight) {
    if (cornerWidth <= 0 || cornerHeight <= 0) cornerWidth = cornerHeight = 0;
    SelectClipArea(raster::RoundedBox(raster::Ordered(box), cornerWidth, cornerHeight));
}

void TCanvas::SelectClipEllipse(const TRect64& box) {
    SelectClipArea(raster::RoundedBox::Ellipse(raster::Ordered(box)));
}

void TCanvas::RemoveClip() {
    hasClip_ = false;
    clipMask_ = QImage();
}

} // namespace plk
