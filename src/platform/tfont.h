#pragma once
// A font as the drawing code describes it: typeface name, size in points or
// height in pixels, style bits, pitch and colour. Height is the stored value;
// Size is derived from it through the pixels per inch, as on the desktop
// framework the layouts were designed for.
#include "colors.h"
#include "geometry.h"

#include <QFont>
#include <QString>

namespace plk {

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

enum TFontPitch : uint8_t { fpDefault = 0, fpVariable = 1, fpFixed = 2 };

class TFont {
public:
    static constexpr int kDefaultPixelsPerInch = 96;
    // Largest em size in pixels the rasteriser is asked for; a record can
    // hold any height, and a glyph of millions of pixels helps nobody.
    static constexpr int kMaxPixelSize = 4096;
    // Em size used for Height 0 (the desktop's "default height").
    static constexpr int kDefaultPixelSize = 16;

    QString Name = QStringLiteral("Arial");
    TColor Color = clWindowText;
    TFontStyles Style = 0;
    TFontPitch Pitch = fpDefault;
    int PixelsPerInch = kDefaultPixelsPerInch;
    // Smoothed (grey-scale antialiased) edges when true; hard edges otherwise.
    bool Smoothing = true;

    // Negative: the character (em) height; positive: the full cell height.
    int Height() const { return height_; }
    void SetHeight(int h) { height_ = h; }

    // Points: -MulDiv(Height, 72, PixelsPerInch); setting it sets Height to
    // -MulDiv(points, PixelsPerInch, 72).
    int Size() const;
    void SetSize(int points);

    bool Bold() const { return Style & fsBold; }
    bool Italic() const { return Style & fsItalic; }
    bool Underline() const { return Style & fsUnderline; }
    bool StrikeOut() const { return Style & fsStrikeOut; }

    // The em size in pixels the rasteriser draws with: -Height for a
    // negative Height; for a positive one the largest em whose cell
    // (ascent + descent) does not exceed Height. Always 1..kMaxPixelSize.
    int PixelSize() const;

    // The Qt font that draws this font: family, PixelSize(), styles,
    // grey-scale antialiasing only (never subpixel) or none.
    QFont ToQFont() const;

    friend bool operator==(const TFont&, const TFont&) = default;

private:
    int height_ = -11; // 8 points at 96 pixels per inch
};

// Every Qt font the drawing code makes starts as the font source's font of
// the family. The default source is QFont's own constructor, which needs a
// GUI application to exist; a program that makes one only when a font is
// first needed puts in a source that makes it first. Set it before any font
// is made; nullptr puts back the default.
using FontSource = QFont (*)(const QString& family);
void SetFontSource(FontSource source);

// The rectangle, relative to the top-left corner of the character cell, that
// TCanvas::TextOut of `text` in `font` may change: the cell (advance x
// ascent + descent) joined with the ink of the glyphs, with a small margin
// for underline, strike-out and rasteriser rounding.
TRect TextPaintBounds(const TFont& font, const QString& text);

} // namespace plk
