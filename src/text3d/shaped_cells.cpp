#include "shaped_cells.h"

#include "char_set_key.h"
#include "platform/muldiv.h"

#include <algorithm>
#include <cmath>

namespace plk {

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
    TShapedCell& cell = cells_[key];
    cell.Plan = PlanShapedGlyph(font, font3D, g.Font, g.Index, g.Advance, yOffset);
    return cell;
}

void ShapedCellStore::Keep(TShapedCell& cell, const TFont3D& font3D) {
    if (cell.Kept) return;
    cell.Cell = RenderGlyphCellPart(cell.Plan, font3D, 0,
                                    Rect(0, 0, cell.Plan.CellWidth, cell.Plan.CellHeight));
    cell.Cell.Spans.clear(); // a kept cell is laid row by row whole
    cell.Kept = true;
    bytes_ += int64_t(cell.Cell.Data.size());
    ++rendered_;
}

void ShapedCellStore::Clear() {
    cells_.clear();
    bytes_ = 0;
    rendered_ = 0;
}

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
        const bool joined = g.Cursive && std::any_of(glyphs.begin(), glyphs.end(), [&](auto& h) {
                                return h.Cursive && h.Advance > 0.01 && std::abs(h.X - edge) < 0.5;
                            });
        if (!joined) gaps.push_back(edge);
    }
    std::sort(gaps.begin(), gaps.end());
    p.Pen.reserve(glyphs.size());
    for (const TShapedGlyph& g : glyphs) {
        // A letter moves with the gaps left of its middle; a mark with those
        // left of where it sits.
        const double anchor = g.Advance > 0.01 ? g.X + g.Advance / 2 : g.X;
        const auto before = std::lower_bound(gaps.begin(), gaps.end(), anchor) - gaps.begin();
        const double pen = g.X + double(before) * spacing;
        p.Pen.push_back(int64_t(std::clamp(std::nearbyint(pen), -1e15, 1e15)));
    }
    p.Width = right + double(gaps.size()) * spacing;
    return p;
}

} // namespace plk
