/*
 * Hands pixels to a text merge letter by letter, painting a cell the set lacks only when it is
 * asked for. PlanParts first notes, per character, the union of the needed rectangles and how many
 * requests are to come; each PixelsOf call then answers from the set's whole cell or from a part
 * that is found or painted, counting down as it goes. Parts of short strings live in the shared
 * part cache, those of longer ones in held_, where the counts decide which may be dropped. Without
 * PlanParts a long string would hold nothing and paint each request into the scratch part.
 */
#include "drawn_cells.h"

#include <algorithm>

namespace plk {

TCellSize CellSizeOf(const TSmoothZeichensatz& set, uint8_t ch) {
    const TGlyphEntry& e = set.Chars[ch];
    if (e.Rendered()) return {e.Width, e.Height};
    return {set.Measured[ch].Width, set.Measured[ch].Height};
}

DrawnCells::DrawnCells(CellPartCache& parts, const TObtainedCharSet& cs, TFont3D& font3D,
                       std::string_view text, const std::function<bool(TCellSize)>& keeps,
                       const std::function<void(uint8_t)>& renderKept,
                       const std::function<void(int, int)>& painted, int64_t& partsPainted,
                       std::vector<GlyphCell>& spares)
    : parts_(parts), cs_(cs), font3D_(font3D), text_(text), keeps_(keeps), renderKept_(renderKept),
      painted_(painted), partsPainted_(partsPainted), spares_(spares) {}

DrawnCells::~DrawnCells() {
    for (auto it = held_.begin(); it != held_.end();)
        it = Release(it);
}

// Entry i of needed belongs to letter i, and empty rectangles are not counted. Two cells of one
// letter needing columns 0 to 10 and 6 to 20 give a union of 0 to 20 and a count of 2.
void DrawnCells::PlanParts(const std::vector<TRect>& needed) {
    unions_.fill(TRect{});
    remaining_.fill(0);
    for (size_t i = 0; i < needed.size() && i < text_.size(); ++i) {
        const TRect& n = needed[i];
        if (n.Width() <= 0 || n.Height() <= 0) continue;
        ++remaining_[Code(i)];
        TRect& u = unions_[Code(i)];
        u = u.Width() > 0 ? Rect(std::min(u.Left, n.Left), std::min(u.Top, n.Top),
                                 std::max(u.Right, n.Right), std::max(u.Bottom, n.Bottom))
                          : n;
    }
}

TCellPixels DrawnCells::PixelsOf(size_t i, const TRect& needed) const {
    const uint8_t ch = Code(i);
    TSmoothZeichensatz& set = *cs_.Set;
    // Must run before the entry is tested below: a cell rendered here is returned whole, and one
    // still not rendered falls through to a part.
    if (!set.Chars[ch].Rendered() && keeps_(SizeOf(i))) renderKept_(ch);
    const TGlyphEntry& e = set.Chars[ch];
    if (e.Rendered()) {
        const int w = std::max(e.Width, 0), h = std::max(e.Height, 0);
        // Data shorter than three bytes a pixel gives empty pixels, so the merge never gets a
        // rectangle its bytes cannot fill.
        if (e.Data.size() < size_t(w) * size_t(h) * 3) return {};
        return {Rect(0, 0, w, h), e.Data.data()};
    }
    const TRect want = PartFor(ch, needed);
    // Counted down before painting, so RenderPart sees only later requests: three equal letters
    // leave 2, 1 and 0.
    if (remaining_[ch] > 0) --remaining_[ch];
    const CellPartCache::Part* part = FindPart(set, ch, want);
    if (!part) part = RenderPart(set, ch, want);
    const GlyphCell& c = part->Cell;
    // The part's first byte is the pixel at want's corner, so the rectangle is given in whole-cell
    // coordinates.
    return {Rect(want.Left, want.Top, want.Left + c.Width, want.Top + c.Height), c.Data.data(),
            part->Spans.empty() ? nullptr : part->Spans.data()};
}

std::vector<DrawnCells::Held>::iterator DrawnCells::Release(std::vector<Held>::iterator it) const {
    GlyphCell& cell = it->Part.Cell;
    heldBytes_ -= int64_t(cell.Data.size());
    // The spares together stay within the held budget: a part reused for
    // a larger one keeps the larger memory.
    int64_t spareBytes = int64_t(cell.Data.capacity());
    for (const GlyphCell& spare : spares_)
        spareBytes += int64_t(spare.Data.capacity());
    if (spareBytes <= kMaxHeldBytes) spares_.push_back(std::move(cell));
    return held_.erase(it);
}

TRect DrawnCells::PartFor(uint8_t ch, const TRect& needed) const {
    const TRect& u = unions_[ch];
    // A request outside the planned union gets its own rectangle, as the union's pixels would not
    // cover it.
    const bool holds = u.Left <= needed.Left && u.Top <= needed.Top && u.Right >= needed.Right &&
                       u.Bottom >= needed.Bottom;
    return holds && u.Width() * u.Height() <= kMaxUnionPixels ? u : needed;
}

const CellPartCache::Part* DrawnCells::FindPart(const TSmoothZeichensatz& set, uint8_t ch,
                                                const TRect& want) const {
    if (KeepsParts()) return parts_.Find(set.Font, font3D_, ch, want);
    // Exact equality is enough, since PartFor gives the same union for each planned cell of a
    // letter.
    for (const Held& h : held_)
        if (h.Ch == ch && h.Rect == want) return &h.Part;
    return nullptr;
}

void DrawnCells::Paint(const GlyphPlan& plan, uint8_t ch, const TRect& want,
                       GlyphCell& cell) const {
    RenderGlyphCellPart(plan, font3D_, ch, want, cell);
    painted_(cell.Width, cell.Height);
    ++partsPainted_;
}

const CellPartCache::Part* DrawnCells::RenderPart(const TSmoothZeichensatz& set, uint8_t ch,
                                                  const TRect& want) const {
    const GlyphPlan plan = PlanGlyph(set.Font, font3D_, ch);
    if (KeepsParts()) {
        GlyphCell cell = parts_.TakeSpare();
        Paint(plan, ch, want, cell);
        return parts_.Add(set.Font, font3D_, ch, want, std::move(cell));
    }
    // Parts no later letter needs make room first; a letter that does not
    // come again is painted into the scratch part.
    for (auto it = held_.begin(); it != held_.end();)
        it = remaining_[it->Ch] == 0 ? Release(it) : it + 1;
    const int64_t bytes = want.Width() * want.Height() * 3;
    CellPartCache::Part* part = &parts_.Scratch();
    // A part above the whole budget goes to scratch, as evicting everything would still not fit
    // it. At 2000 by 2000 pixels a part takes 12,000,000 bytes, so two fit and a third pushes out
    // the oldest.
    if (bytes <= kMaxHeldBytes && remaining_[ch] > 0) {
        // The oldest parts make room.
        while (!held_.empty() && heldBytes_ + bytes > kMaxHeldBytes)
            Release(held_.begin());
        held_.push_back({ch, want, {}});
        part = &held_.back().Part;
        if (!spares_.empty()) {
            part->Cell = std::move(spares_.back());
            spares_.pop_back();
        }
    }
    Paint(plan, ch, want, part->Cell);
    CellPartCache::TakeSpans(*part);
    // Counted by the size actually painted, the same figure Release takes off again.
    if (part != &parts_.Scratch()) heldBytes_ += int64_t(part->Cell.Data.size());
    return part;
}

} // namespace plk
