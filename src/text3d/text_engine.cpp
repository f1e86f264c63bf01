#include "text_engine.h"

#include "glyph_effects.h"
#include "platform/muldiv.h"

#include <algorithm>
#include <limits>

namespace plk {

namespace {

int ClampToInt(int64_t v) {
    return int(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void TextEngine::EnsureWorkBitmaps() {
    if (!glyphLayer_)
        glyphLayer_ = std::make_unique<TFastBMP>(kInitialLayerWidth, kInitialLayerHeight);
    if (!resultLayer_)
        resultLayer_ = std::make_unique<TFastBMP>(glyphLayer_->Width(), glyphLayer_->Height());
}

void TextEngine::RenderMissing(const TObtainedCharSet& cs, TFont3D& font3D, std::string_view text) {
    for (const char c : text)
        if (!cs.Set->Chars[uint8_t(c)].Rendered())
            cache_.RenderGlyph(cs.Set->Font, font3D, cs.Slot, uint8_t(c));
}

int TextEngine::CellHeight(const TSmoothZeichensatz& set, std::string_view text) const {
    if (text.empty()) return 0;
    int64_t sum = 0;
    for (const char c : text)
        sum += std::max(set.Chars[uint8_t(c)].Height, 0);
    return Round(double(sum) / double(text.size()));
}

int64_t TextEngine::CellsWidth(const TSmoothZeichensatz& set, std::string_view text,
                               const TFont3D& font3D) const {
    int64_t sum = 0;
    for (const char c : text)
        sum += std::max(set.Chars[uint8_t(c)].Width, 0) + int64_t(font3D.CharacterMargin());
    return sum;
}

int64_t TextEngine::AdvanceWidth(int64_t cellsWidth, size_t length, int32_t cellOverlap) {
    // Adjacent cells overlap; the advance leaves out each overlap once.
    return length == 0 ? cellsWidth : cellsWidth + (int64_t(length) - 1) * cellOverlap;
}

int TextEngine::TextWidth3D(const TFont& font, std::string_view text, TFont3D& font3D) {
    const TObtainedCharSet cs = cache_.ObtainCharSet(font, font3D);
    RenderMissing(cs, font3D, text);
    return ClampToInt(AdvanceWidth(CellsWidth(*cs.Set, text, font3D), text.size(),
                                   font3D.CellOverlap));
}

int TextEngine::TextHeight3D(const TFont& font, std::string_view text, TFont3D& font3D) {
    if (text.empty()) text = "X";
    const TObtainedCharSet cs = cache_.ObtainCharSet(font, font3D);
    RenderMissing(cs, font3D, text);
    return CellHeight(*cs.Set, text);
}

int TextEngine::TextWidth3D(const TCanvas& canvas, std::string_view text, TFont3D& font3D) {
    return TextWidth3D(canvas.Font, text, font3D);
}

int TextEngine::TextHeight3D(const TCanvas& canvas, std::string_view text, TFont3D& font3D) {
    return TextHeight3D(canvas.Font, text, font3D);
}

void TextEngine::PrepareTextBox(const TObtainedCharSet& cs, std::string_view text,
                                const TFont3D& font3D) {
    // The box is as wide as the cells laid side by side without overlap.
    const int64_t width = CellsWidth(*cs.Set, text, font3D);
    const int height = std::clamp(CellHeight(*cs.Set, text), 0, GlyphLimits::kMaxCellSide);
    const int64_t widthLimit = std::min<int64_t>(kMaxBoxWidth, kMaxBoxPixels / std::max(height, 1));
    box_.Width = int(std::clamp<int64_t>(width, 0, widthLimit));
    box_.Height = height;

    int w = std::max(glyphLayer_->Width(), box_.Width);
    int h = std::max(glyphLayer_->Height(), box_.Height);
    if (int64_t(w) * h > kMaxBoxPixels) {
        // A wide box after a tall one: start again from what this box needs.
        w = std::max(box_.Width, kInitialLayerWidth);
        h = std::max(box_.Height, kInitialLayerHeight);
    }
    if (w != glyphLayer_->Width() || h != glyphLayer_->Height()) {
        glyphLayer_ = std::make_unique<TFastBMP>(w, h);
        resultLayer_ = std::make_unique<TFastBMP>(w, h);
    }
}

TPoint TextEngine::AlignTextBox(int x, int y, size_t length, int32_t cellOverlap,
                                uint8_t alignment) const {
    // W is the advance width TextWidth3D reports: the box less the overlaps.
    int64_t left = x, top = y;
    const int64_t advance = AdvanceWidth(box_.Width, length, cellOverlap);
    if (alignment == 1) {
        left -= advance;
    } else if (alignment == 2) {
        left -= advance / 2;
        top -= box_.Height / 2;
    }
    return {ClampToInt(left), ClampToInt(top)};
}

Status TextEngine::TextOut3D(TCanvas& canvas, int x, int y, std::string_view text, TFont3D& font3D,
                             uint8_t alignment) {
    EnsureWorkBitmaps();
    const TObtainedCharSet cs = cache_.ObtainCharSet(canvas.Font, font3D);
    if (!cs.Disk) return cs.Disk;
    RenderMissing(cs, font3D, text);
    PrepareTextBox(cs, text, font3D);

    const TPoint at = AlignTextBox(x, y, text.size(), font3D.CellOverlap, alignment);
    const int bx = at.X, by = at.Y;

    TFastBMP& result = *resultLayer_;
    TFastBMP& glyphs = *glyphLayer_;
    clip_ = SetClip(result, box_, 0, 0);
    if (box_.Width <= 0 || box_.Height <= 0) return Status::Ok();

    if (canvas.Brush.Style == TBrushStyle::bsSolid)
        result.FillSolid(0, 0, box_.Width, box_.Height,
                         TRGBValue::FromResolvedColor(canvas.Brush.Color));
    else
        result.CopyFromCanvas(canvas, bx, by, box_.Width, box_.Height, 0, 0);

    const int32_t overlap = font3D.CellOverlap;
    const int32_t margin = font3D.CharacterMargin();
    // MergeShadowMasks, DarkenByShadow, MergeGlyphMasks, ColorizeText: the
    // two merges share one walk, as darkening reads only the shadow byte.
    MergeAllMasks(glyphs, box_, *cs.Set, text, overlap, margin);
    DarkenByShadow(result, glyphs, clip_, 0, 0, font3D);
    ColorizeText(result, glyphs, clip_, 0, 0, font3D);

    result.CopyToCanvas(canvas, bx, by, 0, 0, box_.Width, box_.Height);
    return Status::Ok();
}

void TextEngine::Reset() {
    cache_.Reset();
    glyphLayer_.reset();
    resultLayer_.reset();
    box_ = {};
    clip_ = {};
}

} // namespace plk
