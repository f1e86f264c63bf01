#include "transparent_corners.h"

#include "platform/canvas_pixels.h"
#include "platform/tcanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plk {

namespace {

// Names no gradient style: the painter fills the body white.
constexpr int32_t kWhiteGradientType = 14;

} // namespace

namespace {

// The body, shadow and outline of `layout` painted white on black.
TBitmap PaintedWhite(const TButtonLayout& layout, const TSharedShape& shape, int width,
                     int height) {
    // Every part the painter draws in white on black: body, shadow and
    // outline, each with its own geometry untouched. Every gradient style
    // paints the whole of the body's clip region, so the style past the last,
    // a plain white fill of that region, stands for all of them at a
    // fraction of the cost.
    TButtonLayout white = layout;
    if (white.GradientType > 0) white.GradientType = kWhiteGradientType;
    white.BackgroundColor = clWhite;
    white.GradientColor = clWhite;
    white.ShadowColor = clWhite;
    white.OutlineColor = clWhite;
    TBitmap canvas(width, height);
    TCanvas& c = canvas.Canvas();
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = clBlack;
    c.FillRect(TRect64(0, 0, width, height));
    DrawLayoutBody(canvas, white, shape);
    return canvas;
}

// 255 where the painted pixels meet `painted`, 0 elsewhere.
template <typename Test> QImage MaskOf(const TBitmap& canvas, Test painted) {
    QImage mask(canvas.Width(), canvas.Height(), QImage::Format_Grayscale8);
    for (int y = 0; y < canvas.Height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(canvas.Image().constScanLine(y));
        uchar* dst = mask.scanLine(y);
        for (int x = 0; x < canvas.Width(); ++x)
            dst[x] = painted(src[x]) ? 255 : 0;
    }
    return mask;
}

} // namespace

QImage ShapeCoverage(const TButtonLayout& layout, const TSharedShape& shape, int width,
                     int height) {
    return MaskOf(PaintedWhite(layout, shape, width, height),
                  [](QRgb p) { return !SameRgb(p, qRgb(0, 0, 0)); });
}

TColor ContrastKey(TColor key) {
    const QRgb k = PixelOf(key);
    const auto far = [](int v) { return v < 128 ? 255 : 0; };
    return RGB(far(qRed(k)), far(qGreen(k)), far(qBlue(k)));
}

TLayoutSet OverContrastKeys(const TLayoutSet& layouts) {
    TLayoutSet out = layouts;
    for (int state : {bstDefault, bstOver, bstDown})
        out.ForState(state).TransparentColor =
            ContrastKey(layouts.ForState(state).TransparentColor);
    return out;
}

namespace {

// The two backgrounds a pixel was drawn over.
struct KeyPair {
    QRgb Key;      // the layout's transparent colour
    QRgb Contrast; // its ContrastKey
    int Weight;    // the sum of the squared channel differences
};

KeyPair KeysOf(const TButtonLayout& layout) {
    const QRgb k1 = PixelOf(layout.TransparentColor);
    const QRgb k2 = PixelOf(ContrastKey(layout.TransparentColor));
    const int dr = qRed(k1) - qRed(k2), dg = qGreen(k1) - qGreen(k2), db = qBlue(k1) - qBlue(k2);
    return {k1, k2, dr * dr + dg * dg + db * db};
}

uint8_t Channel(double v) {
    return uint8_t(std::clamp(std::nearbyint(v), 0.0, 255.0));
}

// The pixel whose drawing over the pair's colours gave o1 and o2. The
// transparency 1 − a is fitted over the three channels (least squares); the
// colour is the one that, laid with the rounded alpha, best gives both.
QRgb Solved(QRgb o1, QRgb o2, const KeyPair& keys) {
    const int c1[3] = {qRed(o1), qGreen(o1), qBlue(o1)};
    const int c2[3] = {qRed(o2), qGreen(o2), qBlue(o2)};
    const int k1[3] = {qRed(keys.Key), qGreen(keys.Key), qBlue(keys.Key)};
    const int k2[3] = {qRed(keys.Contrast), qGreen(keys.Contrast), qBlue(keys.Contrast)};
    int shown = 0;
    for (int i = 0; i < 3; ++i)
        shown += (c1[i] - c2[i]) * (k1[i] - k2[i]);
    const double through = double(shown) / keys.Weight;
    const int alpha = int(std::clamp(std::nearbyint(255.0 * (1.0 - through)), 0.0, 255.0));
    if (alpha == 0) return keys.Key & 0x00FFFFFFu;
    if (alpha == 255) return o1 | 0xFF000000u;
    const double a = alpha / 255.0;
    uint8_t c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = Channel((c1[i] + c2[i] - (1.0 - a) * (k1[i] + k2[i])) / (2.0 * a));
    return qRgba(c[0], c[1], c[2], alpha);
}

// Which state's first fill last reached the pixels of a button of `state`:
// its own inside its size, else the latest earlier state whose size holds
// the pixel (RenderAll draws the states on one bitmap), else none.
class FillOwner {
public:
    FillOwner(const TLayoutSet& layouts, int state) : layouts_(layouts), state_(state) {}
    const TButtonLayout* At(int x, int y) const {
        for (int s = state_; s >= bstDefault; --s) {
            const TButtonLayout& L = layouts_.ForState(s);
            if (x < L.Width && y < L.Height) return &L;
        }
        return nullptr;
    }

private:
    const TLayoutSet& layouts_;
    const int state_;
};

} // namespace

QImage WhollyPainted(const TButtonLayout& layout, const TSharedShape& shape, int width,
                     int height) {
    return MaskOf(PaintedWhite(layout, shape, width, height),
                  [](QRgb p) { return SameRgb(p, qRgb(255, 255, 255)); });
}

QImage WithTransparentCorners(const TBitmap& button, const TBitmap& overContrast,
                              const TLayoutSet& layouts, int state, const TSharedShape& shape) {
    QImage out = button.Image().convertToFormat(QImage::Format_ARGB32);
    if (!out.isNull()) GiveTransparentCorners(out, overContrast, layouts, state, shape);
    return out;
}

void GiveTransparentCorners(QImage& out, const TBitmap& overContrast, const TLayoutSet& layouts,
                            int state, const TSharedShape& shape) {
    const int w = out.width(), h = out.height();
    const TButtonLayout& layout = layouts.ForState(state);
    const bool twice = overContrast.Width() == w && overContrast.Height() == h;
    const bool filledWhole = twice && layout.Width >= w && layout.Height >= h;
    // One drawing, or pixels no first fill reached: transparent where they
    // have the transparent colour outside the painted shape.
    const QImage coverage = filledWhole ? QImage() : ShapeCoverage(layout, shape, w, h);
    const QRgb key = PixelOf(layout.TransparentColor);
    const KeyPair own = KeysOf(layout);
    const FillOwner owner(layouts, state);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* other =
            twice ? reinterpret_cast<const QRgb*>(overContrast.Image().constScanLine(y)) : nullptr;
        const uchar* covered = coverage.isNull() ? nullptr : coverage.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const TButtonLayout* filled = !other ? nullptr : filledWhole ? &layout : owner.At(x, y);
            if (filled && !SameRgb(row[x], other[x]))
                row[x] = Solved(row[x], other[x], filled == &layout ? own : KeysOf(*filled));
            else if (!filled && !covered[x] && SameRgb(row[x], key))
                row[x] &= 0x00FFFFFFu;
            else
                row[x] |= 0xFF000000u;
        }
    }
}

QImage FinishedButton(TBitmap&& button, const std::function<TBitmap()>& drawOverContrast,
                      const TLayoutSet& layouts, int state, const TSharedShape& shape) {
    const int w = button.Width(), h = button.Height();
    const TButtonLayout& layout = layouts.ForState(state);
    if (button.Empty() || layout.Width < w || layout.Height < h) {
        const TBitmap overContrast = drawOverContrast();
        QImage out = std::move(button.Image());
        button = TBitmap();
        out.reinterpretAsFormat(QImage::Format_ARGB32);
        GiveTransparentCorners(out, overContrast, layouts, state, shape);
        return out;
    }
    // Only where the shape is not painted whole can the two drawings differ:
    // the first one's pixels there are all that is kept of it.
    const QImage wholly = WhollyPainted(layout, shape, w, h);
    std::vector<QRgb> first;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(button.Image().constScanLine(y));
        const uchar* inside = wholly.constScanLine(y);
        for (int x = 0; x < w; ++x)
            if (!inside[x]) first.push_back(row[x]);
    }
    button = TBitmap();
    TBitmap overContrast = drawOverContrast();
    if (overContrast.Width() != w || overContrast.Height() != h) return {};
    QImage out = std::move(overContrast.Image());
    overContrast = TBitmap();
    out.reinterpretAsFormat(QImage::Format_ARGB32);
    const KeyPair own = KeysOf(layout);
    size_t next = 0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* inside = wholly.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (inside[x]) {
                row[x] |= 0xFF000000u;
                continue;
            }
            const QRgb o1 = first[next++];
            row[x] = SameRgb(o1, row[x]) ? o1 | 0xFF000000u : Solved(o1, row[x], own);
        }
    }
    return out;
}

} // namespace plk
