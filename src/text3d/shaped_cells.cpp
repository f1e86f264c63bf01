/*
 * Keeps one cell per glyph, face, vertical offset and effect, so a line of shaped text draws each
 * distinct glyph once and reuses it. LineKey gives the part of the key that a whole line shares;
 * Cell looks up or plans a cell, taking its pixels from disk if a matching one was stored; Keep
 * renders a cell that still has none. Cells and disk groups are tied by the group name, through
 * which a rendering marks its group for SaveToDisk. PlaceShapedGlyphs stands apart from the store
 * and works out only pen positions and line width.
 */
#include "shaped_cells.h"

#include "char_set_key.h"
#include "platform/muldiv.h"
#include "shaped_disk_cache.h"

#include <algorithm>
#include <cmath>

namespace plk {

// The bars keep neighbouring values apart: 12 then 3 gives "12|3|", which cannot be confused with
// "1|23|".
std::string ShapedCellStore::LineKey(const TFont& font, const TFont3D& font3D) {
    // The values SameCharSetKey compares, in its order.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|")
                            .arg(font.Height())
                            .arg(font.Size())
                            .arg(font.Name)
                            .arg(int(font.Pitch))
                            .arg(font.PixelsPerInch)
                            .arg(int(font.Style))
                            .arg(int(font.Smoothing))
                            .arg(KeyHundredths(font3D.Altitude()))
                            .arg(KeyHundredths(font3D.Border().Height())) +
                        QStringLiteral("%1|%2|%3|%4|%5|")
                            .arg(int(font3D.Shadow().Color()))
                            .arg(int(font3D.Shadow().Style()))
                            .arg(int(font3D.Site()))
                            .arg(int(font3D.ViewDirection()))
                            .arg(int(font3D.Antialiasing()));
    return key.toStdString();
}

TShapedCell& ShapedCellStore::Cell(const std::string& lineKey, const TFont& font,
                                   const TFont3D& font3D, const TShapedGlyph& g) {
    const int yOffset = Round(g.Y);
    std::string key = lineKey;
    key += g.FontIdentity.toStdString();
    key += '|';
    key += std::to_string(g.Index);
    key += '|';
    key += std::to_string(yOffset);
    auto it = cells_.find(key);
    if (it != cells_.end()) return it->second;
    // References handed out earlier survive this insertion, because an unordered_map does not move
    // its elements when it rehashes.
    TShapedCell& cell = cells_[key];
    cell.Plan = PlanShapedGlyph(font, font3D, g.Font, g.Index, g.Advance, yOffset);
    cell.Index = g.Index;
    cell.YOffset = yOffset;
    // Without an identity the faces cannot be told apart on disk.
    if (directory_.isEmpty() || g.FontIdentity.isEmpty()) return cell;
    cell.Group = lineKey + '\n' + g.FontIdentity.toStdString();
    DiskGroup* group = GroupOf(lineKey, g.FontIdentity);
    const auto found = group->Unused.find({cell.Index, cell.YOffset});
    if (found == group->Unused.end()) return cell;
    GlyphCell& stored = found->second;
    // A cell planned otherwise now (another hinting, say) is drawn afresh.
    if (stored.Width == cell.Plan.CellWidth && stored.Height == cell.Plan.CellHeight) {
        cell.Cell = std::move(stored);
        cell.Kept = true;
        bytes_ += int64_t(cell.Cell.Data.size());
        ++loaded_;
    } else {
        // Marks the group so that its file is rewritten without the outdated cell, even if the new
        // one is never kept.
        group->Changed = true;
    }
    // Taken or outdated, the entry must go: SaveToDisk writes whatever is left in Unused, and
    // would store this glyph a second time.
    group->Unused.erase(found);
    return cell;
}

ShapedCellStore::DiskGroup* ShapedCellStore::GroupOf(const std::string& lineKey,
                                                     const QString& identity) {
    const std::string name = lineKey + '\n' + identity.toStdString();
    auto it = groups_.find(name);
    if (it != groups_.end()) return &it->second;
    // The group is entered before reading, so a failed read leaves an empty group and is not tried
    // again for each glyph.
    DiskGroup& group = groups_[name];
    group.LineKey = lineKey;
    group.Identity = identity;
    // Missing, damaged or of another key: a miss, rewritten once a cell is drawn.
    if (auto read = LoadShapedCellFiles(directory_, lineKey, identity)) {
        for (TShapedCellRecord& r : *read)
            group.Unused[{r.Index, r.YOffset}] = std::move(r.Cell);
    }
    return &group;
}

bool ShapedCellStore::SaveToDisk() {
    if (directory_.isEmpty()) return false;
    std::unordered_map<std::string, std::vector<TShapedCellRecord>> kept;
    for (const auto& [key, cell] : cells_) {
        // A cell that was only planned has no pixels to save, and one without a group has no file
        // to go to.
        if (!cell.Kept || cell.Group.empty()) continue;
        const auto group = groups_.find(cell.Group);
        if (group == groups_.end() || !group->second.Changed) continue;
        TShapedCellRecord r;
        r.Index = cell.Index;
        r.YOffset = cell.YOffset;
        r.Cell.Width = cell.Cell.Width;
        r.Cell.Height = cell.Cell.Height;
        r.Cell.Overlap = cell.Cell.Overlap;
        // Copied, not moved: the cell stays in use for drawing after a save.
        r.Cell.Data = cell.Cell.Data;
        kept[cell.Group].push_back(std::move(r));
    }
    bool wrote = false;
    for (auto& [name, group] : groups_) {
        if (!group.Changed) continue;
        std::vector<const TShapedCellRecord*> cells;
        // May be empty: a group can be changed merely because an outdated cell was dropped. The
        // unused cells alone are then written.
        std::vector<TShapedCellRecord>& fresh = kept[name];
        for (const TShapedCellRecord& r : fresh)
            cells.push_back(&r);
        std::vector<TShapedCellRecord> unused;
        unused.reserve(group.Unused.size());
        for (const auto& [at, cell] : group.Unused) {
            TShapedCellRecord r;
            r.Index = at.first;
            r.YOffset = at.second;
            r.Cell.Width = cell.Width;
            r.Cell.Height = cell.Height;
            r.Cell.Overlap = cell.Overlap;
            r.Cell.Data = cell.Data;
            unused.push_back(std::move(r));
        }
        // Addresses are taken only once the vector is full, since growing it could move the
        // records.
        for (const TShapedCellRecord& r : unused)
            cells.push_back(&r);
        if (SaveShapedCellFiles(directory_, group.LineKey, group.Identity, cells)) wrote = true;
        group.Changed = false;
    }
    wroteToDisk_ = wroteToDisk_ || wrote;
    return wrote;
}

bool ShapedCellStore::DiskChanged() const {
    if (directory_.isEmpty()) return false;
    return wroteToDisk_ ||
           std::any_of(groups_.begin(), groups_.end(), [](auto& g) { return g.second.Changed; });
}

void ShapedCellStore::Keep(TShapedCell& cell, const TFont3D& font3D) {
    if (cell.Kept) return;
    // The character code 0 is a filler, ignored for a shaped plan.
    cell.Cell = RenderGlyphCellPart(cell.Plan, font3D, 0,
                                    Rect(0, 0, cell.Plan.CellWidth, cell.Plan.CellHeight));
    cell.Cell.Spans.clear(); // a kept cell is laid row by row whole
    cell.Kept = true;
    bytes_ += int64_t(cell.Cell.Data.size());
    ++rendered_;
    if (!cell.Group.empty()) {
        if (const auto group = groups_.find(cell.Group); group != groups_.end())
            group->second.Changed = true;
    }
}

// Saving comes first because it reads both maps. Afterwards every TShapedCell reference is
// invalid, and the next request for a face reads its file again.
void ShapedCellStore::Clear() {
    (void)SaveToDisk();
    cells_.clear();
    groups_.clear();
    bytes_ = 0;
    rendered_ = 0;
    loaded_ = 0;
}

// With spacing 2, a letter at 0 (advance 10), a mark at 7 (advance 0) and a letter at 10 (advance
// 8) give gaps at 10 and 18. The pens are 0, 7 and 12, and the width is 18 + 2 * 2 = 22.
TShapedPlacement PlaceShapedGlyphs(const TShapedText& line, int spacing) {
    TShapedPlacement p;
    const std::vector<TShapedGlyph>& glyphs = line.Glyphs;
    // Spacing goes at the right edge of every glyph that advances, unless a
    // joined letter follows a joined letter there.
    std::vector<double> gaps;
    double right = 0;
    for (const TShapedGlyph& g : glyphs) {
        right = std::max(right, g.X + g.Advance);
        if (!(g.Advance > 0.01)) continue;
        const double edge = g.X + g.Advance;
        // The neighbour is sought by position, within half a pixel of the edge, so the order of
        // the glyphs in the line does not matter.
        const bool joined = g.Cursive && std::any_of(glyphs.begin(), glyphs.end(), [&](auto& h) {
                                return h.Cursive && h.Advance > 0.01 && std::abs(h.X - edge) < 0.5;
                            });
        if (!joined) gaps.push_back(edge);
    }
    // The binary search below needs ascending edges, which glyphs not listed left to right would
    // not give.
    std::sort(gaps.begin(), gaps.end());
    p.Pen.reserve(glyphs.size());
    for (const TShapedGlyph& g : glyphs) {
        // A letter moves with the gaps left of its middle; a mark with those
        // left of where it sits.
        const double anchor = g.Advance > 0.01 ? g.X + g.Advance / 2 : g.X;
        // Counts the gaps strictly left of the anchor, so a mark exactly on an edge stays with the
        // letter before it. Using a letter's middle keeps small rounding differences between its
        // start and the previous edge from changing the count.
        const auto before = std::lower_bound(gaps.begin(), gaps.end(), anchor) - gaps.begin();
        const double pen = g.X + double(before) * spacing;
        // The clamp keeps the conversion to int64_t within range for extreme positions.
        p.Pen.push_back(int64_t(std::clamp(std::nearbyint(pen), -1e15, 1e15)));
    }
    p.Width = right + double(gaps.size()) * spacing;
    return p;
}

} // namespace plk
