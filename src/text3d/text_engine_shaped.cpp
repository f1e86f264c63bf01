// The text engine's drawing of shaped text: cells by glyph, placed where the
// shaping puts them.
#include "platform/muldiv.h"
#include "text_engine.h"

#include <algorithm>
#include <limits>

namespace plk {

namespace {

// Shaped lines kept for drawing again; more distinct lines than this start
// the keeping afresh (a caption batch passes each caption once).
constexpr qsizetype kKeptShapedLines = 256;

// The text is appended after the last arg call, so a percent sign followed by digits in it is not
// taken for a place marker. A font property that changes the shaping has to be part of this key,
// or Shape would hand back a line shaped for another font.
QString ShapeKey(const TFont& font, const QString& text, const QByteArray& fontFile) {
    // A font file's bytes are held unchanged while the file stays as it is:
    // where they lie tells the file.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|")
               .arg(quintptr(fontFile.constData()))
               .arg(fontFile.size())
               .arg(font.Name)
               .arg(font.Height())
               .arg(font.PixelsPerInch)
               .arg(int(font.Style))
               .arg(int(font.Pitch))
               .arg(int(font.Smoothing)) +
           text;
}

// The shaped cells of a line as a merge lays them: kept cells whole, the
// others (too large to keep) painted just where the layer needs them.
class ShapedCellSource : public TCellSource {
public:
    ShapedCellSource(const std::vector<TShapedCell*>& cells, const std::vector<int64_t>& left,
                     const TFont3D& font3D, ShapedCellStore& store,
                     const std::function<bool(TCellSize)>& keeps,
                     const std::function<void(int, int)>& painted)
        : cells_(cells), left_(left), font3D_(font3D), store_(store), keeps_(keeps),
          painted_(painted) {}

    TCellSize SizeOf(size_t i) const override {
        return {cells_[i]->Plan.CellWidth, cells_[i]->Plan.CellHeight};
    }
    // Makes the merge take each left edge from LeftOf instead of adding up widths, and lay wall
    // and face in proportion over what an earlier cell left there.
    bool Placed() const override { return true; }
    int64_t LeftOf(size_t i) const override { return left_[i]; }
    // For a cell that is not kept, the returned pointer leads into scratch_ and holds only until
    // the next call. The merge lays one cell completely before it asks for the next.
    TCellPixels PixelsOf(size_t i, const TRect& needed) const override {
        TShapedCell& c = *cells_[i];
        // Asked for each cell and not once per line, because the answer depends on the bytes the
        // store holds at that moment. Kept is read again below, so a cell still not kept is
        // painted in part.
        if (!c.Kept && keeps_(SizeOf(i))) {
            store_.Keep(c, font3D_);
            painted_(c.Cell.Width, c.Cell.Height);
        }
        if (c.Kept) {
            // A cell with fewer bytes than its size needs gives no pixels, and the merge passes
            // over it instead of reading beyond the data.
            if (c.Cell.Data.size() < size_t(c.Cell.Width) * size_t(c.Cell.Height) * 3) return {};
            return {Rect(0, 0, c.Cell.Width, c.Cell.Height), c.Cell.Data.data()};
        }
        // The part is placed by its position in the cell: for a needed part starting at column 40,
        // scratch column 0 is cell column 40. The right and bottom edges follow the size really
        // painted, not the size asked for.
        RenderGlyphCellPart(c.Plan, font3D_, 0, needed, scratch_);
        painted_(scratch_.Width, scratch_.Height);
        return {Rect(needed.Left, needed.Top, needed.Left + scratch_.Width,
                     needed.Top + scratch_.Height),
                scratch_.Data.data()};
    }

private:
    // References to what the caller holds: the vectors, the effect and both functions must outlive
    // this object.
    const std::vector<TShapedCell*>& cells_;
    const std::vector<int64_t>& left_;
    const TFont3D& font3D_;
    ShapedCellStore& store_;
    const std::function<bool(TCellSize)>& keeps_;
    const std::function<void(int, int)>& painted_;
    mutable GlyphCell scratch_;
};

} // namespace

// The reference points into the hash. A later call may clear it or make it grow, so use the line
// before shaping another one.
const TShapedText& TextEngine::Shape(const TFont& font, const QString& text,
                                     const QByteArray& fontFile) {
    const QString key = ShapeKey(font, text, fontFile);
    auto it = shaped_.find(key);
    if (it != shaped_.end()) return *it;
    if (shaped_.size() >= kKeptShapedLines) shaped_.clear();
    return *shaped_.insert(key, ShapeText(font, text, fontFile));
}

// Callers run StartLine first. Besides the layout this writes CellOverlap into font3D, so
// measuring alone changes the effect object.
TextEngine::ShapedLayout TextEngine::LayShaped(const TFont& font, const TShapedText& line,
                                               TFont3D& font3D) {
    ShapedLayout out;
    const std::string lineKey = ShapedCellStore::LineKey(font, font3D);
    // Added in 64 bits, so a margin near the int limits cannot overflow before the clamp.
    const int spacing =
        int(std::clamp<int64_t>(int64_t(2) + font3D.CharacterMargin(), -(1 << 24), 1 << 24));
    const TShapedPlacement placement = PlaceShapedGlyphs(line, spacing);
    int overlap = 0;
    int64_t minLeft = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < line.Glyphs.size(); ++i) {
        TShapedCell& cell = shapedCells_.Cell(lineKey, font, font3D, line.Glyphs[i]);
        out.Cells.push_back(&cell);
        const int64_t left = placement.Pen[i] - cell.Plan.LeftExtent;
        out.Left.push_back(left);
        minLeft = std::min(minLeft, left);
        out.Height = std::max(out.Height, cell.Plan.CellHeight);
        overlap = std::max(overlap, cell.Plan.Overlap);
    }
    // The box starts where the leftmost cell does.
    const int64_t shift = out.Cells.empty() ? 0 : -minLeft;
    // With pens at 0 and 30 and a left extent of 5 for both cells, the edges are -5 and 25; the
    // shift of 5 makes them 0 and 30. For an empty line minLeft still holds its start value, hence
    // the shift of 0 there.
    for (int64_t& left : out.Left)
        left += shift;
    // As a character's cells: the advance leaves out the overlaps between
    // cells, not the last cell's reach.
    out.Advance = int64_t(std::clamp(std::nearbyint(placement.Width), -1e15, 1e15)) + shift +
                  (out.Cells.empty() ? 0 : overlap);
    font3D.CellOverlap = -overlap;
    return out;
}

int TextEngine::TextWidth3D(const TFont& font, const TShapedText& line, TFont3D& font3D) {
    shapedCells_.StartLine();
    const ShapedLayout laid = LayShaped(font, line, font3D);
    return int(std::clamp<int64_t>(laid.Advance, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
}

int TextEngine::TextHeight3D(const TFont& font, const TShapedText& line, TFont3D& font3D) {
    if (line.Empty()) return TextHeight3D(font, std::string_view("X"), font3D);
    shapedCells_.StartLine();
    return LayShaped(font, line, font3D).Height;
}

void TextEngine::TextOut3D(TCanvas& canvas, int x, int y, const TShapedText& line, TFont3D& font3D,
                           uint8_t alignment) {
    EnsureWorkBitmaps();
    shapedCells_.StartLine();
    const ShapedLayout laid = LayShaped(canvas.Font, line, font3D);
    // The furthest right edge of all cells, since in a shaped line the last cell need not be the
    // one that reaches furthest.
    int64_t right = 0;
    for (size_t i = 0; i < laid.Cells.size(); ++i)
        right = std::max(right, laid.Left[i] + laid.Cells[i]->Plan.CellWidth);
    const int height = std::clamp(laid.Height, 0, GlyphLimits::kMaxCellSide);
    // Up to a height of 512 the bound of 32768 columns decides, above it the pixel bound: a height
    // of 600 would allow 16777216 / 600 = 27962 columns. The max avoids a division by zero for a
    // line without height.
    const int64_t widthLimit = std::min<int64_t>(kMaxBoxWidth, kMaxBoxPixels / std::max(height, 1));
    box_.Width = int(std::clamp<int64_t>(right, 0, widthLimit));
    box_.Height = laid.Cells.empty() ? 0 : height;

    // Worked out in 64 bits and brought into int range only when passed on, so a huge advance or a
    // far position saturates instead of wrapping.
    int64_t left = x, top = y;
    if (alignment == 1) {
        left -= laid.Advance;
    } else if (alignment == 2) {
        left -= laid.Advance / 2;
        top -= box_.Height / 2;
    }
    const auto toInt = [](int64_t v) {
        return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max()));
    };
    // Both functions are named locals because ShapedCellSource stores references to them; a lambda
    // passed straight to its constructor would become a temporary that is gone before the merge
    // runs.
    const std::function<bool(TCellSize)> keeps = [this](TCellSize s) {
        const int64_t pixels = int64_t(std::max(s.Width, 0)) * std::max(s.Height, 0);
        return pixels <= kMaxKeptCellPixels &&
               shapedCells_.Bytes() + 3 * pixels <= ShapedCellStore::kMaxBytes;
    };
    const std::function<void(int, int)> painted = [this](int w, int h) { NotePainted(w, h); };
    Compose(canvas, {toInt(left), toInt(top)}, font3D,
            [&](TFastBMP& glyphs, TLayerSpans& spans, TPoint origin, const TRect& seen) {
                const GlyphScratchHold holdScratch;
                const ShapedCellSource cells(laid.Cells, laid.Left, font3D, shapedCells_, keeps,
                                             painted);
                // Overlap and margin are 0 because the spacing is already in the left edges.
                MergeAllMasks(glyphs, spans, origin, box_, seen, laid.Cells.size(), cells, 0, 0);
            });
}

} // namespace plk
