#include "cell_part_cache.h"

#include "char_set_key.h"

namespace plk {

namespace {

int64_t BytesOf(const CellPartCache::Part& p) {
    return int64_t(p.Cell.Data.size()) + int64_t(p.Spans.size() * sizeof(p.Spans[0]));
}

} // namespace

bool CellPartCache::Matches(const Entry& e, const TFont& font, const TFont3D& font3D, uint8_t ch,
                            const TRect& part) const {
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
    pixels.Spans.reserve(cell.Spans.size());
    for (const GlyphCell::RowSpan& s : cell.Spans)
        pixels.Spans.emplace_back(s.First, s.End);
    pixels.Cell = std::move(cell);
    const int64_t size = BytesOf(pixels);
    if (size > kMaxBytes) {
        uncached_ = std::move(pixels);
        return &uncached_;
    }
    uncached_ = {};
    while (!entries_.empty() && (bytes_ + size > kMaxBytes || entries_.size() >= kMaxParts)) {
        bytes_ -= BytesOf(entries_.front().Pixels);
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

void CellPartCache::Clear() {
    entries_.clear();
    bytes_ = 0;
    uncached_ = {};
}

} // namespace plk
