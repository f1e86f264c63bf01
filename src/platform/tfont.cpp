#include "tfont.h"

#include "muldiv.h"

namespace plk {

int TFont::Size() const { return -MulDiv(height_, 72, PixelsPerInch); }

void TFont::SetSize(int points) { height_ = -MulDiv(points, PixelsPerInch, 72); }

QFont TFont::ToQFont() const {
    QFont f(Name);
    // A negative height is the em height in pixels. A positive one is the full
    // cell height; the em is then scaled down by the family's cell-to-em ratio
    // by the text layer that measures it, so start from the same number here.
    const int px = height_ < 0 ? -height_ : (height_ == 0 ? 16 : height_);
    f.setPixelSize(px > 0 ? px : 1);
    f.setBold(Bold());
    f.setItalic(Italic());
    f.setUnderline(Underline());
    f.setStrikeOut(StrikeOut());
    if (Pitch == fpFixed) f.setFixedPitch(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Grey-scale coverage only: a subpixel mask would mix the colour channels.
    f.setStyleStrategy(Smoothing ? QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias)
                                 : QFont::NoAntialias);
    return f;
}

} // namespace plk
