#pragma once
// A drawing surface with pen, brush and font and the pixel rules of the
// classic desktop canvas the button designs were made on:
//  - rectangles are (left, top, right, bottom), right column and bottom row excluded;
//  - FillRect paints with the brush only; an inverted rectangle (top below
//    bottom, or left right of right) fills rows bottom+1..top (columns likewise);
//  - Rectangle, RoundRect, Ellipse and Polygon fill with the brush and outline
//    with the pen; a 1-pixel pen draws on the outermost pixels inside the box,
//    a wider pen is centred on that line; without a pen the filled figure ends
//    one pixel earlier on the right and at the bottom;
//  - polygons fill by the alternate (even-odd) rule;
//  - everything is aliased: figures are hard-edged;
//  - a selected clip region limits every later drawing, block copies included.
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

    void FillRect(const TRect& r);
    void Rectangle(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polygon(const std::vector<TPoint>& points);

    // Clip regions over a box; selecting one replaces the previous one.
    void SelectClipRect(const TRect& box);
    void SelectClipRoundRect(const TRect& box, int cornerWidth, int cornerHeight);
    void SelectClipEllipse(const TRect& box);
    void RemoveClip();
    bool HasClip() const { return hasClip_; }
    // True where drawing may change the pixel (always true without a clip).
    bool ClipAllows(int x, int y) const;

    // Block copy of src's rectangle to dest's position, through the clip region.
    void CopyRect(const TRect& dest, const TCanvas& srcCanvas, const TRect& src,
                  TCopyMode mode = TCopyMode::cmSrcCopy);
    // Draws a picture with its top-left at (x, y); when the picture is
    // transparent its TransparentColor is left out. Cut at this bitmap's edges.
    void Draw(int x, int y, const TBitmap& picture);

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
    TBitmap& owner_;
    bool hasClip_ = false;
    QImage clipMask_; // Format_Grayscale8, 255 where drawing is allowed
};

} // namespace plk
