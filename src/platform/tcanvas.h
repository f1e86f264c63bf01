#pragma once
// A drawing surface with pen, brush and font and the pixel rules of the
// classic desktop canvas the button designs were made on. Layouts were drawn
// with these rules and their look depends on them, so they are kept exactly:
//
//  - Rectangles are (left, top, right, bottom), right column and bottom row
//    excluded: FillRect(0, 0, 10, 10) paints columns and rows 0..9.
//  - FillRect paints with the brush only (a clear brush paints nothing). An
//    inverted rectangle (top below bottom, or left right of right) fills rows
//    bottom+1..top (columns likewise): FillRect(0, 5, 4, 3) paints rows 4 and 5.
//    The gradient engine's mirrored bands rely on this.
//  - Rectangle, RoundRect and Ellipse take a box whose corners are put in
//    order first. They fill with the brush and outline with the pen:
//      * a 1-pixel pen lies on the outermost pixels inside the box
//        (Rectangle(0, 0, 10, 10) outlines columns 0 and 9);
//      * a pen of width w covers, for each border line, the w pixels starting
//        w/2 (rounded down) before it: the figure reaches w/2 pixels outside the
//        box at the left and top and w-1-w/2 beyond its last pixel at the right
//        and bottom; a width below 1 draws as 1;
//      * without a pen (psClear) the filled figure ends one pixel earlier on the
//        right and at the bottom (Rectangle(0, 0, 10, 10) fills columns 0..8).
//  - RoundRect's corner width and height are those of the whole corner ellipse
//    (not radii), limited to the box; 0 (or less) gives square corners.
//    Ellipses and rounded corners cover the pixels whose centres lie inside the
//    figure, symmetric about the box centre. A 1-pixel pen is the figure's
//    pixels that have a 4-neighbour outside it (a connected line); a wider
//    pen's inner edge is the same figure w pixels further in.
//  - Polygon fills by the alternate (even-odd) rule: pixel (x, y) is filled
//    when its centre (x + 1/2, y + 1/2) lies inside, left and top edges
//    included, right and bottom excluded (a square (0,0)-(10,10) with no pen
//    fills 0..9). The pen is the square pen tip slid along every edge, end
//    points included.
//  - Everything is aliased: figures are hard-edged, one colour per figure.
//  - A selected clip region limits every later drawing, block copies and
//    pictures included. Regions are rasterised like the figures drawn with a
//    1-pixel pen: a rectangle region (0, 0, 10, 10) admits columns 0..9.
//  - Colours reach pixels through ColorToRGB (system colours resolved), then
//    their low three bytes.
//  - Coordinates of figures are 64-bit and may lie anywhere: only the part on
//    the bitmap is visited, so work is bounded by the bitmap's size.
#include "canvas_raster.h"
#include "colors.h"
#include "geometry.h"
#include "tfont.h"

#include <QImage>
#include <QString>
#include <vector>

namespace plk {

class TBitmap;

enum class TPenStyle : uint8_t { psSolid, psClear };
enum class TBrushStyle : uint8_t { bsSolid, bsClear };
enum class TCopyMode : uint8_t { cmSrcCopy, cmSrcAnd };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& owner);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void FillRect(const TRect64& r);
    void Rectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    void RoundRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t cornerWidth,
                   int64_t cornerHeight);
    void Ellipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    void Polygon(const std::vector<TPoint>& points);

    // Clip regions over a box (corners put in order); selecting one replaces
    // the previous one. The region covers what the figure drawn over the same
    // box with a 1-pixel pen covers.
    void SelectClipRect(const TRect64& box);
    void SelectClipRoundRect(const TRect64& box, int64_t cornerWidth, int64_t cornerHeight);
    void SelectClipEllipse(const TRect64& box);
    void RemoveClip();
    bool HasClip() const { return hasClip_; }
    // True where drawing may change the pixel (always true without a clip,
    // never outside the bitmap).
    bool ClipAllows(int x, int y) const;
    // The same for a whole row, for code that writes pixels itself: only
    // columns [from, to) of row y may change (an empty span for a row off the
    // bitmap). Every clip region is a single run of columns in each row.
    void WritableRow(int64_t y, int& from, int& to) const;

    // Block copy of src's rectangle to dest, through the clip region. Equal
    // sizes copy pixel for pixel; different sizes stretch by nearest pixel
    // centre. A rectangle without positive width and height on either side
    // copies nothing; source pixels outside the source bitmap leave the
    // destination as it was. cmSrcAnd makes each byte target AND source.
    // The source may be this canvas.
    void CopyRect(const TRect64& dest, const TCanvas& srcCanvas, const TRect64& src,
                  TCopyMode mode = TCopyMode::cmSrcCopy);
    // Draws a picture with its top-left at (x, y); when the picture is
    // transparent its TransparentColor is left out. Cut at this bitmap's edges.
    void Draw(int64_t x, int64_t y, const TBitmap& picture);
    // Draws a picture leaving out the pixels of `transparentColor` (resolved
    // and compared by its low three bytes), whatever the picture's own flag.
    void DrawTransparent(int64_t x, int64_t y, const TBitmap& picture, TColor transparentColor);
    // DrawTransparent of `picture` with each pixel repeated `repeat` x
    // `repeat` times, without making the larger picture: the same pixels as
    // drawing ScalePicture's (scaled_layout.h).
    void DrawTransparentRepeated(int64_t x, int64_t y, const TBitmap& picture,
                                 TColor transparentColor, int repeat);

    // Text in the canvas font and colour; (x, y) is the top-left of the
    // character cell, the baseline lies at y + ascent. With a solid brush the
    // cell background is filled first; with a clear brush only the glyphs paint.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const; // ascent + descent of the font

    TColor Pixel(int x, int y) const;

    TBitmap& Owner() { return owner_; }
    const TBitmap& Owner() const { return owner_; }

private:
    // Paints columns [x0, x1) of row y in one colour, cut to the bitmap and clip.
    void PaintSpan(int64_t y, int64_t x0, int64_t x1, QRgb colour);
    void DrawFigure(raster::FigureKind kind, const TRect64& box, int64_t cornerW, int64_t cornerH);
    void SelectClipArea(const raster::RoundedBox& area);
    void CopyImage(const TRect64& dest, const QImage& source, const TRect64& src, TCopyMode mode);

    TBitmap& owner_;
    bool hasClip_ = false;
    // With a clip region, the columns where drawing is allowed in each row of
    // the bitmap it was selected for (cut to that bitmap's width); rows past
    // those allow nothing.
    struct ColumnSpan {
        int From = 0, To = 0;
    };
    std::vector<ColumnSpan> clipRows_;
};

} // namespace plk
