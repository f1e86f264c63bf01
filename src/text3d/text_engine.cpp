#include "text_engine.h"

#include "drawn_cells.h"
#include "glyph_effects.h"
#include "platform/muldiv.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <memory>

namespace plk {

namespace {

int ClampToInt(int64_t v) {
    return int(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void TextEngine::EnsureWorkBitmaps() {
    if (!glyphLayer_) {
        glyphLayer_ = std::make_unique<TFastBMP>(kInitialLayerWidth, kInitialLayerHeight);
        glyphSpans_.Reset(glyphLayer_->Height());
    }
    if (!resultLayer_)
        resultLayer_ = std::make_unique<TFastBMP>(glyphLayer_->Width(), glyphLayer_->Height());
}

bool TextEngine::KeepsCell(const TCellSize& size) const {
    const int64_t pixels = int64_t(std::max(size.Width, 0)) * std::max(size.Height, 0);
    return pixels <= kMaxKeptCellPixels &&
           cache_.CacheMemoryUsed() + 3 * pixels <= kMaxKeptCellBytes;
}

void TextEngine::RenderKept(const TObtainedCharSet& cs, TFont3D& font3D, uint8_t ch) {
    cache_.RenderGlyph(cs.Set->Font, font3D, cs.Slot, ch);
    const TGlyphEntry& e = cs.Set->Chars[ch];
    NotePainted(e.Width, e.Height);
}

void TextEngine::MeasureMissing(const TObtainedCharSet& cs, TFont3D& font3D,
                                std::string_view text) {
    TSmoothZeichensatz& set = *cs.Set;
    for (const char c : text) {
        const uint8_t ch = uint8_t(c);
        if (set.Chars[ch].Rendered() || set.Measured[ch].Width >= 0) continue;
        const GlyphPlan plan = PlanGlyph(set.Font, font3D, ch);
        set.Measured[ch] = {plan.CellWidth, plan.CellHeight};
        // As rendering the cell would: the overlap is the set's.
        font3D.CellOverlap = -plan.Overlap;
        set.Font3D.CellOverlap = -plan.Overlap;
    }
}

void TextEngine::RenderMissing(const TObtainedCharSet& cs, TFont3D& font3D, std::string_view text) {
    MeasureMissing(cs, font3D, text);
    for (const char c : text) {
        const TCellSize size = CellSizeOf(*cs.Set, uint8_t(c));
        if (cs.Set->Chars[uint8_t(c)].Rendered() || !KeepsCell(size)) continue;
        RenderKept(cs, font3D, uint8_t(c));
    }
}

int TextEngine::RenderMeasuredCells() {
    int rendered = 0;
    for (int slot = 1; SlotUsed(slot); ++slot) {
        TSmoothZeichensatz& set = *CharSets().CharSet(slot);
        for (int ch = 0; ch < TSmoothZeichensatz::kCharCount; ++ch) {
            const TSmoothZeichensatz::MeasuredCell m = set.Measured[size_t(ch)];
            if (set.Chars[size_t(ch)].Rendered() || m.Width < 0 || !KeepsCell({m.Width, m.Height}))
                continue;
            // With the set's own key values: its overlap comes out as before.
            if (cache_.RenderGlyph(set.Font, set.Font3D, slot, uint8_t(ch))) ++rendered;
        }
    }
    return rendered;
}

int TextEngine::CellHeight(const TSmoothZeichensatz& set, std::string_view text) const {
    if (text.empty()) return 0;
    int64_t sum = 0;
    for (const char c : text)
        sum += std::max(CellSizeOf(set, uint8_t(c)).Height, 0);
    return Round(double(sum) / double(text.size()));
}

int64_t TextEngine::CellsWidth(const TSmoothZeichensatz& set, std::string_view text,
                               const TFont3D& font3D) const {
    int64_t sum = 0;
    for (const char c : text)
        sum += std::max(CellSizeOf(set, uint8_t(c)).Width, 0) + int64_t(font3D.CharacterMargin());
    return sum;
}

int64_t TextEngine::AdvanceWidth(int64_t cellsWidth, size_t length, int32_t cellOverlap) {
    // Adjacent cells overlap; the advance leaves out each overlap once.
    return length == 0 ? cellsWidth : cellsWidth + (int64_t(length) - 1) * cellOverlap;
}

int TextEngine::TextWidth3D(const TFont& font, std::string_view text, TFont3D& font3D) {
    const TObtainedCharSet cs = cache_.ObtainCharSet(font, font3D);
    RenderMissing(cs, font3D, text);
    return ClampToInt(
        AdvanceWidth(CellsWidth(*cs.Set, text, font3D), text.size(), font3D.CellOverlap));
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
}

TRect TextEngine::PrepareLayers(TPoint at, TPoint canvasSize) {
    TRect part = Rect(0, 0, box_.Width, box_.Height);
    if (int64_t(box_.Width) * box_.Height > kMaxWholeBoxPixels) {
        const auto cut = [](int64_t v, int hi) { return int(std::clamp<int64_t>(v, 0, hi)); };
        part = Rect(cut(-int64_t(at.X), box_.Width), cut(-int64_t(at.Y), box_.Height),
                    cut(int64_t(canvasSize.X) - at.X, box_.Width),
                    cut(int64_t(canvasSize.Y) - at.Y, box_.Height));
    }
    const int partWidth = int(part.Width()), partHeight = int(part.Height());
    int w = std::max(glyphLayer_->Width(), partWidth);
    int h = std::max(glyphLayer_->Height(), partHeight);
    if (int64_t(w) * h > kMaxWholeBoxPixels) {
        // A wide box after a tall one: start again from what this part
        // needs, rather than hold the area of both.
        w = std::max(partWidth, kInitialLayerWidth);
        h = std::max(partHeight, kInitialLayerHeight);
    }
    if (w != glyphLayer_->Width() || h != glyphLayer_->Height()) {
        // In the memory they have when it is large enough: fresh megabytes
        // cost a page fault every few kilobytes. Their memory stays within
        // the larger of kMaxWholeBoxPixels and the largest part composed.
        glyphLayer_->Reset(w, h);
        resultLayer_->Reset(w, h);
        glyphSpans_.Reset(h);
    }
    return part;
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

void TextEngine::TextOut3D(TCanvas& canvas, int x, int y, std::string_view text, TFont3D& font3D,
                           uint8_t alignment) {
    EnsureWorkBitmaps();
    // A disk cache that cannot be read or written is only a miss: the set
    // obtained is usable either way, its cells rendered afresh.
    const TObtainedCharSet cs = cache_.ObtainCharSet(canvas.Font, font3D);
    // Sizes only: a cell is rendered when it is laid, and only if some of it
    // can land on the canvas.
    MeasureMissing(cs, font3D, text);
    PrepareTextBox(cs, text, font3D);

    const TPoint at = AlignTextBox(x, y, text.size(), font3D.CellOverlap, alignment);
    const int32_t overlap = font3D.CellOverlap;
    const int32_t margin = font3D.CharacterMargin();
    Compose(canvas, at, font3D,
            [&](TFastBMP& glyphs, TLayerSpans& spans, TPoint origin, const TRect& seen) {
                const std::function<bool(TCellSize)> keeps = [this](TCellSize s) {
                    return KeepsCell(s);
                };
                const std::function<void(uint8_t)> renderKept = [&](uint8_t ch) {
                    RenderKept(cs, font3D, ch);
                };
                const std::function<void(int, int)> painted = [this](int w, int h) {
                    NotePainted(w, h);
                };
                const GlyphScratchHold holdScratch;
                DrawnCells cells(parts_, cs, font3D, text, keeps, renderKept, painted,
                                 cellPartsPainted_, spareLineParts_);
                // Only cells too large to keep are painted in parts; the
                // common string of kept cells skips planning them.
                const bool paintsParts = std::any_of(text.begin(), text.end(), [&](char c) {
                    return !cs.Set->Chars[uint8_t(c)].Rendered() &&
                           !KeepsCell(CellSizeOf(*cs.Set, uint8_t(c)));
                });
                if (paintsParts)
                    cells.PlanParts(NeededCellParts(glyphs, origin, box_, seen, text.size(), cells,
                                                    overlap, margin));
                // MergeShadowMasks and MergeGlyphMasks share one walk, as
                // darkening reads only the shadow byte.
                MergeAllMasks(glyphs, spans, origin, box_, seen, text.size(), cells, overlap,
                              margin);
            });
}

void TextEngine::Compose(
    TCanvas& canvas, TPoint at, const TFont3D& font3D,
    const std::function<void(TFastBMP&, TLayerSpans&, TPoint, const TRect&)>& merge) {
    const int bx = at.X, by = at.Y;
    const TBitmap& target = canvas.Owner();
    const TRect part = PrepareLayers(at, {target.Width(), target.Height()});
    const TPoint origin{part.Left, part.Top};
    const int pw = int(part.Width()), ph = int(part.Height());

    TFastBMP& result = *resultLayer_;
    TFastBMP& glyphs = *glyphLayer_;
    // The clip range is the whole box: gradients run over the whole box
    // whatever part is shown. A box composed in part takes it as it is, not
    // cut to the layers, which may hold more than the part after a larger
    // string and must not change the pixels.
    const bool whole = part == Rect(0, 0, box_.Width, box_.Height);
    clip_ = whole ? SetClip(result, box_, 0, 0) : TClipRange{0, box_.Height - 1, 0, box_.Width - 1};
    if (box_.Width <= 0 || box_.Height <= 0) return;
    if (pw <= 0 || ph <= 0) return;

    // A solid brush fills the whole box; otherwise only the pixels under the
    // cells can change, and only those travel between canvas and layer.
    const bool solid = canvas.Brush.Style == TBrushStyle::bsSolid;
    if (solid) result.FillSolid(0, 0, pw, ph, TRGBValue::FromResolvedColor(canvas.Brush.Color));

    // Cells are laid only where they meet the canvas; the rest of the box
    // shows through the copy as it was.
    // In 64 bits: a box placed at the far left or top has bx or by at INT_MIN.
    const TRect seen =
        Rect(int(std::clamp<int64_t>(-int64_t(bx), 0, box_.Width)),
             int(std::clamp<int64_t>(-int64_t(by), 0, box_.Height)),
             int(std::clamp<int64_t>(int64_t(target.Width()) - bx, 0, box_.Width)),
             int(std::clamp<int64_t>(int64_t(target.Height()) - by, 0, box_.Height)));
    // MergeShadowMasks, MergeGlyphMasks; then DarkenByShadow, ColorizeText.
    merge(glyphs, glyphSpans_, origin, seen);
    if (!solid)
        ForEachSpan(pw, ph, [&](int row, int first, int end) {
            result.CopyFromCanvas(canvas, bx + part.Left + first, by + part.Top + row, end - first,
                                  1, first, row);
        });
    DarkenByShadow(result, glyphs, clip_, 0, 0, font3D, origin, &glyphSpans_);
    ColorizeText(result, glyphs, clip_, 0, 0, font3D, origin, &glyphSpans_);

    if (solid)
        result.CopyToCanvas(canvas, bx + part.Left, by + part.Top, 0, 0, pw, ph);
    else
        ForEachSpan(pw, ph, [&](int row, int first, int end) {
            result.CopyToCanvas(canvas, bx + part.Left + first, by + part.Top + row, first, row,
                                end - first, 1);
        });
}

template <typename Visit> void TextEngine::ForEachSpan(int width, int height, Visit visit) const {
    const int rows = std::min(height, int(glyphSpans_.Rows.size()));
    for (int row = 0; row < rows; ++row) {
        const TLayerSpans::Span& s = glyphSpans_.Rows[size_t(row)];
        const int first = std::max(s.First, 0), end = std::min(s.End, width);
        if (first < end) visit(row, first, end);
    }
}

void TextEngine::NotePainted(int width, int height) {
    largestCellPainted_ =
        std::max(largestCellPainted_, int64_t(std::max(width, 0)) * std::max(height, 0));
}

void TextEngine::Reset() {
    largestCellPainted_ = 0;
    cellPartsPainted_ = 0;
    spareLineParts_.clear();
    cache_.Reset();
    shapedCells_.Clear();
    shaped_.clear();
    parts_.Clear();
    glyphLayer_.reset();
    resultLayer_.reset();
    glyphSpans_ = {};
    box_ = {};
    clip_ = {};
}

} // namespace plk
