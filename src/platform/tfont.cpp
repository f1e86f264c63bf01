#include "tfont.h"

#include "muldiv.h"

#include <QFontMetrics>
#include <algorithm>
#include <atomic>
#include <mutex>

namespace plk {

namespace {

// The layouts name Windows' core fonts; the metric-compatible Liberation
// faces stand in for them where fontconfig has no alias of its own.
void RegisterCoreFontSubstitutes() {
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    });
}

QFont QtFont(const QString& family) {
    return QFont(family);
}

std::atomic<FontSource> fontSource{&QtFont};

QFont MakeQFont(const TFont& font, int pixelSize) {
    QFont f = fontSource.load(std::memory_order_acquire)(font.Name);
    RegisterCoreFontSubstitutes();
    f.setPixelSize(std::clamp(pixelSize, 1, TFont::kMaxPixelSize));
    f.setBold(font.Bold());
    f.setItalic(font.Italic());
    f.setUnderline(font.Underline());
    f.setStrikeOut(font.StrikeOut());
    if (font.Pitch == fpFixed) f.setFixedPitch(true);
    // Unhinted outlines keep advances proportional to the size, so a glyph
    // drawn at 4, 8 or 16 times the size reduces to the shape of the plain one.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Grey-scale coverage only: a subpixel mask would mix the colour channels.
    f.setStyleStrategy(
        font.Smoothing ? QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias)
                       : QFont::NoAntialias);
    return f;
}

int CellHeightAt(const TFont& font, int pixelSize) {
    const QFontMetrics fm(MakeQFont(font, pixelSize));
    return fm.ascent() + fm.descent();
}

// The largest em size whose cell height is at most `cell`; 1 when even the
// smallest is taller. The cell grows monotonically with the em, so a guess
// from one measurement is refined by a few steps.
int EmForCellHeight(const TFont& font, int cell) {
    const int probe = std::min(cell, TFont::kMaxPixelSize);
    const int probeCell = std::max(1, CellHeightAt(font, probe));
    int px =
        std::clamp(static_cast<int>(int64_t(probe) * cell / probeCell), 1, TFont::kMaxPixelSize);
    while (px > 1 && CellHeightAt(font, px) > cell)
        --px;
    while (px < TFont::kMaxPixelSize && CellHeightAt(font, px + 1) <= cell)
        ++px;
    return px;
}

} // namespace

void SetFontSource(FontSource source) {
    fontSource.store(source ? source : &QtFont, std::memory_order_release);
}

int TFont::Size() const {
    return -MulDiv(height_, 72, PixelsPerInch);
}

void TFont::SetSize(int points) {
    height_ = -MulDiv(points, PixelsPerInch, 72);
}

int TFont::PixelSize() const {
    if (height_ == 0) return kDefaultPixelSize;
    if (height_ < 0) return height_ < -kMaxPixelSize ? kMaxPixelSize : -height_;
    return EmForCellHeight(*this, height_);
}

QFont TFont::ToQFont() const {
    return MakeQFont(*this, PixelSize());
}

TRect TextPaintBounds(const TFont& font, const QString& text) {
    const QFontMetrics fm(font.ToQFont());
    const int ascent = fm.ascent();
    QRect ink = fm.boundingRect(text); // relative to the baseline origin
    ink.translate(0, ascent);
    const QRect cell(0, 0, std::max(0, fm.horizontalAdvance(text)), ascent + fm.descent());
    const QRect all = ink.isValid() ? ink.united(cell) : cell;
    const int margin = std::max(2, 2 * fm.lineWidth());
    return Rect(all.left() - margin, all.top() - margin, all.right() + 1 + margin,
                all.bottom() + 1 + margin);
}

} // namespace plk
