#pragma once
// A 24-bit bitmap with a canvas and a transparent colour, over a QImage.
// Pixels are kept as QImage::Format_RGB32 (0xffRRGGBB): 8 bits per channel,
// the padding byte is ignored; writers store 24 bits.
#include "colors.h"
#include "tcanvas.h"

#include <QImage>
#include <memory>

namespace plk {

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    explicit TBitmap(QImage image);
    // Copies get a canvas of their own at its defaults. Assigning a bitmap
    // of the same size copies into the memory this one already has.
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    // Moves take the pixels without copying them; the source is left empty.
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap();

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull() || Width() <= 0 || Height() <= 0; }

    // Resizes; the new pixels are white, kept pixels keep their colour.
    void SetSize(int width, int height);

    // This bitmap becomes what `from` was (pixels, transparent colour), as
    // assigning it would, without copying the pixels; `from` is left empty.
    // For a bitmap drawn for the last time.
    void TakeOver(TBitmap& from);
    // The same for a bitmap about to be painted over whole: `from` keeps its
    // size and canvas (pen, brush, font, clip) and gets this bitmap's old
    // pixel memory when the sizes match, fresh memory otherwise; either way
    // its pixels are left undefined.
    void TradePixels(TBitmap& from);

    // Colour left out when this bitmap is drawn transparently.
    TColor TransparentColor = clWhite;
    bool Transparent = false;

    TCanvas& Canvas() { return *canvas_; }
    const TCanvas& Canvas() const { return *canvas_; }

    // Pixel access with system colours never involved: 0x00BBGGRR values.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

private:
    QImage image_;
    std::unique_ptr<TCanvas> canvas_;
};

} // namespace plk
