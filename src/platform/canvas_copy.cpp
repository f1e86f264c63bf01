// Block copies and picture drawing, through the clip region.
#include "canvas_pixels.h"
#include "tbitmap.h"
#include "tcanvas.h"

#include <algorithm>

namespace plk {

namespace {

__extension__ typedef __int128 i128; // GCC and clang have it; ISO C++ does not

// Source index for destination index i when `dn` destination pixels show
// `sn` source pixels: the source pixel under the destination pixel's centre.
int64_t SourceIndex(int64_t i, int64_t sn, int64_t dn) {
    // The formula would give i here as well; this skips the 128-bit division.
    if (sn == dn) return i;
    // Showing 2 pixels on 4 reads 0, 0, 1, 1; showing 4 on 2 reads 1 and 3. The product can pass
    // 64 bits for large boxes, hence i128.
    return static_cast<int64_t>((i128(2 * i + 1) * sn) / (i128(2) * dn));
}

// The pixels to read from `source` while writing `target`: a snapshot when
// both are one bitmap, so overlapping areas copy what was there before;
// otherwise the picture itself (shared, not copied).
QImage UnaliasedSource(const QImage& source, const QImage& target) {
    // constBits() does not detach, so equal addresses mean that the two images share one buffer.
    return source.constBits() == target.constBits() ? source.copy() : source;
}

} // namespace

// The source canvas lends only its bitmap; the clip that counts is that of the canvas drawn on.
void TCanvas::CopyRect(const TRect64& dest, const TCanvas& srcCanvas, const TRect64& src,
                       TCopyMode mode) {
    CopyImage(dest, srcCanvas.Owner().Image(), src, mode);
}

// Goes through the destination pixels and looks up a source pixel for each, so stretching leaves
// no gaps and shrinking skips pixels.
void TCanvas::CopyImage(const TRect64& dest, const QImage& srcImage, const TRect64& src,
                        TCopyMode mode) {
    const int64_t dw = dest.Right - dest.Left, dh = dest.Bottom - dest.Top;
    const int64_t sw = src.Right - src.Left, sh = src.Bottom - src.Top;
    // A box with its sides reversed draws nothing; it does not mirror the picture.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;

    const QImage source = UnaliasedSource(srcImage, owner_.Image());
    const int srcW = source.width(), srcH = source.height();

    // Only the loop range is cut to the bitmap. Source positions are still counted from dest.Top
    // and dest.Left, so with Top at -3 and no scaling, row 0 shows source row 3.
    const int64_t yFrom = std::max<int64_t>(dest.Top, 0);
    const int64_t yTo = std::min<int64_t>(dest.Bottom, owner_.Height());
    const int64_t xFrom = std::max<int64_t>(dest.Left, 0);
    for (int64_t y = yFrom; y < yTo; ++y) {
        const int64_t sy = src.Top + SourceIndex(y - dest.Top, sh, dh);
        // `src` may reach beyond the picture; destination pixels that fall there keep their
        // colour.
        if (sy < 0 || sy >= srcH) continue;
        int from, to;
        WritableRow(y, from, to);
        const int64_t xStart = std::max<int64_t>(xFrom, from);
        const int64_t xTo = std::min<int64_t>(dest.Right, to);
        if (xStart >= xTo) continue;
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(int(sy)));
        QRgb* out = reinterpret_cast<QRgb*>(owner_.Image().scanLine(int(y)));
        for (int64_t x = xStart; x < xTo; ++x) {
            const int64_t sx = src.Left + SourceIndex(x - dest.Left, sw, dw);
            if (sx < 0 || sx >= srcW) continue;
            // With cmSrcAnd a white source pixel keeps the destination colour and a black one
            // makes it black. The top byte is set to 0xFF, as Format_RGB32 expects.
            out[x] = mode == TCopyMode::cmSrcAnd ? (out[x] & in[sx]) | 0xFF000000u
                                                 : in[sx] | 0xFF000000u;
        }
    }
}

// The picture's own Transparent flag picks the path, so callers need not test it.
void TCanvas::Draw(int64_t x, int64_t y, const TBitmap& picture) {
    if (picture.Transparent) {
        DrawTransparent(x, y, picture, picture.TransparentColor);
        return;
    }
    if (picture.Empty()) return;
    CopyImage(TRect64(x, y, x + picture.Width(), y + picture.Height()), picture.Image(),
              TRect64(0, 0, picture.Width(), picture.Height()), TCopyMode::cmSrcCopy);
}

void TCanvas::DrawTransparent(int64_t x, int64_t y, const TBitmap& picture,
                              TColor transparentColor) {
    if (picture.Empty()) return;
    const QImage source = UnaliasedSource(picture.Image(), owner_.Image());
    // Worked out once, with system colours resolved. SameRgb then ignores the top byte, so it does
    // not matter what the picture holds there.
    const QRgb key = PixelOf(transparentColor);

    const int64_t yFrom = std::max<int64_t>(y, 0);
    const int64_t yTo = std::min<int64_t>(y + source.height(), owner_.Height());
    for (int64_t ty = yFrom; ty < yTo; ++ty) {
        int from, to;
        WritableRow(ty, from, to);
        const int64_t xFrom = std::max<int64_t>(x, from);
        const int64_t xTo = std::min<int64_t>(x + source.width(), to);
        if (xFrom >= xTo) continue;
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(int(ty - y)));
        QRgb* out = reinterpret_cast<QRgb*>(owner_.Image().scanLine(int(ty)));
        for (int64_t tx = xFrom; tx < xTo; ++tx) {
            const QRgb p = in[tx - x];
            if (!SameRgb(p, key)) out[tx] = p | 0xFF000000u;
        }
    }
}

// Each source pixel becomes a block of `repeat` by `repeat` pixels, and those of the transparent
// colour leave their whole block untouched.
void TCanvas::DrawTransparentRepeated(int64_t x, int64_t y, const TBitmap& picture,
                                      TColor transparentColor, int repeat) {
    // Zero and negative factors draw at normal size, which also keeps the divisions below away
    // from zero.
    if (repeat <= 1) return DrawTransparent(x, y, picture, transparentColor);
    if (picture.Empty()) return;
    const QImage source = UnaliasedSource(picture.Image(), owner_.Image());
    const QRgb key = PixelOf(transparentColor);
    // Widened before multiplying, so a large factor does not overflow int.
    const int64_t width = int64_t(source.width()) * repeat;
    const int64_t height = int64_t(source.height()) * repeat;

    const int64_t yFrom = std::max<int64_t>(y, 0);
    const int64_t yTo = std::min<int64_t>(y + height, owner_.Height());
    for (int64_t ty = yFrom; ty < yTo; ++ty) {
        int from, to;
        WritableRow(ty, from, to);
        // Starting no further left than x keeps tx - x from going negative. With x = 10 and repeat
        // = 3, columns 10 to 12 read source pixel 0 and column 13 reads pixel 1.
        const int64_t xFrom = std::max<int64_t>(x, from);
        const int64_t xTo = std::min<int64_t>(x + width, to);
        if (xFrom >= xTo) continue;
        const QRgb* in =
            reinterpret_cast<const QRgb*>(source.constScanLine(int((ty - y) / repeat)));
        QRgb* out = reinterpret_cast<QRgb*>(owner_.Image().scanLine(int(ty)));
        for (int64_t tx = xFrom; tx < xTo; ++tx) {
            const QRgb p = in[(tx - x) / repeat];
            if (!SameRgb(p, key)) out[tx] = p | 0xFF000000u;
        }
    }
}

} // namespace plk
