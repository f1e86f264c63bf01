// Clip regions: the run of columns where drawing is allowed in each row,
// rasterised by the same rules as the figures (a 1-pixel pen's extent).
#include "tbitmap.h"
#include "tcanvas.h"

#include <algorithm>

namespace plk {

void TCanvas::SelectClipArea(const raster::RoundedBox& area) {
    const int w = owner_.Width();
    const int h = owner_.Height();
    hasClip_ = true;
    clipRows_.assign(size_t(std::max(h, 0)), ColumnSpan{});
    const int64_t from = std::max<int64_t>(area.Top(), 0);
    const int64_t to = std::min<int64_t>(area.Bottom(), h);
    for (int64_t y = from; y < to; ++y) {
        const raster::Span s = area.Row(y);
        const int a = int(std::clamp<int64_t>(s.X0, 0, w));
        const int b = int(std::clamp<int64_t>(s.X1, 0, w));
        if (a < b) clipRows_[size_t(y)] = ColumnSpan{a, b};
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
    clipRows_.clear();
}

} // namespace plk
