/*
 * Keeps recently painted parts of large glyph cells so that a redraw can reuse their pixels. Find
 * looks a part up and returns null when it has to be painted; Add then takes the painted cell over
 * and evicts from the front of entries_ to make room. The memory of evicted cells goes through
 * Spare into spares_, from where TakeSpare hands it out for the next painting.
 */
#include "cell_part_cache.h"

#include "char_set_key.h"

#include <algorithm>

namespace plk {

namespace {

int64_t BytesOf(const CellPartCache::Part& p) {
    return int64_t(p.Cell.Data.size()) + int64_t(p.Spans.size() * sizeof(p.Spans[0]));
}

} // namespace

bool CellPartCache::Matches(const Entry& e, const TFont& font, const TFont3D& font3D, uint8_t ch,
                            const TRect& part) const {
    // SameCharSetKey compares lengths in hundredths, so altitudes 3 and 3.004 pass it; the exact
    // comparisons before it keep their pixels apart.
    return e.Ch == ch && e.Rect == part && e.Altitude == font3D.Altitude() &&
           e.BorderHeight == font3D.Border().Height() &&
           SameCharSetKey(e.Font, font, *e.Font3D, font3D);
}

const CellPartCache::Part* CellPartCache::Find(const TFont& font, const TFont3D& font3D, uint8_t ch,
                                               const TRect& part) const {
    for (const Entry& e : entries_)
        if (Matches(e, font, font3D, ch, part)) return &e.Pixels;
    return nullptr;
}

const CellPartCache::Part* CellPartCache::Add(const TFont& font, const TFont3D& font3D, uint8_t ch,
                                              const TRect& part, GlyphCell cell) {
    Part pixels;
    pixels.Cell = std::move(cell);
    TakeSpans(pixels);
    const int64_t size = BytesOf(pixels);
    Spare(std::move(uncached_.Cell));
    uncached_ = {};
    if (size > kMaxBytes) {
        uncached_ = std::move(pixels);
        return &uncached_;
    }
    while (!entries_.empty() && (bytes_ + size > kMaxBytes || entries_.size() >= kMaxParts)) {
        // The size comes off before the move, because BytesOf would no longer count the data of a
        // cell that has been moved away.
        bytes_ -= BytesOf(entries_.front().Pixels);
        Spare(std::move(entries_.front().Pixels.Cell));
        entries_.pop_front();
    }
    Entry e;
    e.Font3D = std::make_unique<TFont3D>();
    CopyCharSetKey(e.Font, font, *e.Font3D, font3D);
    e.Altitude = font3D.Altitude();
    e.BorderHeight = font3D.Border().Height();
    e.Ch = ch;
    e.Rect = part;
    e.Pixels = std::move(pixels);
    bytes_ += size;
    entries_.push_back(std::move(e));
    return &entries_.back().Pixels;
}

void CellPartCache::TakeSpans(Part& part) {
    part.Spans.clear();
    for (const GlyphCell::RowSpan& s : part.Cell.Spans)
        part.Spans.emplace_back(s.First, s.End);
}

void CellPartCache::Spare(GlyphCell cell) {
    constexpr size_t kMaxSpares = 4;
    if (cell.Data.capacity() == 0) return;
    if (spares_.size() < kMaxSpares) {
        spares_.push_back(std::move(cell));
        return;
    }
    // Replace the smallest spare if this one is larger.
    auto smallest = std::min_element(spares_.begin(), spares_.end(), [](auto& a, auto& b) {
        return a.Data.capacity() < b.Data.capacity();
    });
    // With spares of 1, 2, 3 and 4 MB, a 2 MB cell replaces the 1 MB one; a 1 MB cell after that
    // is simply freed.
    if (cell.Data.capacity() > smallest->Data.capacity()) *smallest = std::move(cell);
}

GlyphCell CellPartCache::TakeSpare() {
    if (spares_.empty()) return {};
    auto largest = std::max_element(spares_.begin(), spares_.end(), [](auto& a, auto& b) {
        return a.Data.capacity() < b.Data.capacity();
    });
    // The cell still carries what its last part left in it, since neither Spare nor this method
    // clears it.
    GlyphCell cell = std::move(*largest);
    spares_.erase(largest);
    return cell;
}

void CellPartCache::Clear() {
    entries_.clear();
    bytes_ = 0;
    uncached_ = {};
    spares_.clear();
    scratch_ = {};
}

} // namespace plk
