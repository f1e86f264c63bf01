/*
 * Rasterises a text or a single glyph once into a coverage mask and lays that mask onto TFastBMP
 * pixels at whole-pixel offsets. Capture and CaptureGlyph paint white on black and hand the image
 * to FromImage, which crops it and derives row spans, full runs and partial pixels from the mask.
 * Draw and AndInto read the mask itself, while DrawBatch and DrawSorted read the runs and
 * partials, so these tables must stay in step with it. Placing a stamp adds left_ and top_, which
 * undoes the crop. DrawBatch and DrawSorted keep work buffers per thread and must leave them blank
 * for the next call.
 */
#include "coverage_stamp.h"

#include "stamp_pixel.h"

#include "platform/recycled_image.h"
#include "platform/tbitmap.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace plk {

using stamp_pixel::Blend;
using stamp_pixel::SetPixel;

// Paints the text shifted by the negated paint bounds, so that ink left of or above the cell's
// origin still lands inside the image. With bounds starting at -3 the text goes to x = 3, and
// image column 0 stands for cell column -3. No ink, a size beyond TFastBMP::kMaxPixels or a failed
// image gives an empty stamp.
CoverageStamp CoverageStamp::Capture(const TFont& font, const QString& text) {
    CoverageStamp s;
    const TRect b = TextPaintBounds(font, text);
    if (b.Width() <= 0 || b.Height() <= 0 || b.Width() * b.Height() > TFastBMP::kMaxPixels)
        return s;
    QImage black = NewRecycledImage(int(b.Width()), int(b.Height()), QImage::Format_RGB32);
    if (black.isNull()) return s;
    // Coverage is read back as white blended over zero, so whatever a new image held before would
    // count as ink.
    black.fill(Qt::black);
    TBitmap canvasBitmap(std::move(black));
    TCanvas& c = canvasBitmap.Canvas();
    c.Font = font;
    c.Font.Color = clWhite;
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(-b.Left, -b.Top, text);
    return FromImage(canvasBitmap.Image(), int(b.Left), int(b.Top));
}

// Works out the painted area from the glyph's own bounding box, as an index has no string to
// measure. An invalid font, no ink, an oversized area or a failed image gives an empty stamp.
CoverageStamp CoverageStamp::CaptureGlyph(const GlyphDrawing& g) {
    CoverageStamp s;
    if (!g.Font.isValid()) return s;
    QRectF ink = g.Font.boundingRect(g.Index).translated(g.Origin);
    // A blank glyph has no ink of its own, yet its underline must show, so the line area joins the
    // box before the emptiness test. The width is at least 1 because an advance of zero would give
    // a rectangle without area.
    if (g.Underline || g.StrikeOut) {
        // The lines run over the advance, below the baseline at most by the descent.
        ink = ink.united(QRectF(g.Origin.x(), g.Origin.y() - g.Font.ascent(),
                                std::max(g.Advance, 1.0), g.Font.ascent() + g.Font.descent()));
    }
    if (ink.isEmpty()) return s;
    // A margin for the rasteriser's rounding.
    const int left = int(std::floor(ink.left())) - 2, top = int(std::floor(ink.top())) - 2;
    // Ink from 3.4 to 9.2 gives left 1 and right 12: outwards to whole pixels, then two more on
    // each side.
    const int right = int(std::ceil(ink.right())) + 2, bottom = int(std::ceil(ink.bottom())) + 2;
    if (int64_t(right - left) * (bottom - top) > TFastBMP::kMaxPixels) return s;
    QImage black = NewRecycledImage(right - left, bottom - top, QImage::Format_RGB32);
    if (black.isNull()) return s;
    black.fill(Qt::black);
    {
        // The painter has a block of its own so that it has finished with the image before
        // FromImage reads the scan lines.
        QPainter p(&black);
        p.setRenderHint(QPainter::TextAntialiasing, g.Smooth);
        p.setRenderHint(QPainter::Antialiasing, g.Smooth);
        p.setPen(Qt::white);
        QGlyphRun run;
        run.setRawFont(g.Font);
        run.setGlyphIndexes({g.Index});
        run.setPositions({g.Origin - QPointF(left, top)});
        run.setUnderline(g.Underline);
        run.setStrikeOut(g.StrikeOut);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    return FromImage(black, left, top);
}

// Adds the crop offset to the image's place in the cell: an image at -3 whose first covered column
// is 5 gives left_ = 2. An image without a covered pixel leaves maxX at -1 and returns a stamp of
// size 0.
CoverageStamp CoverageStamp::FromImage(const QImage& img, int left, int top) {
    CoverageStamp s;
    // Cut to the covered pixels: most of the paint bounds is margin.
    const int w = img.width(), h = img.height();
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qRed(row[x]) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = y;
        }
    }
    if (maxX < 0) return s;
    s.left_ = left + minX;
    s.top_ = top + minY;
    s.width_ = maxX - minX + 1;
    s.height_ = maxY - minY + 1;
    s.coverage_.resize(size_t(s.width_) * size_t(s.height_));
    for (int y = 0; y < s.height_; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(minY + y));
        for (int x = 0; x < s.width_; ++x)
            s.coverage_[size_t(y) * size_t(s.width_) + size_t(x)] = uint8_t(qRed(row[minX + x]));
    }
    s.spans_.resize(size_t(s.height_));
    for (int y = 0; y < s.height_; ++y) {
        const uint8_t* a = &s.coverage_[size_t(y) * size_t(s.width_)];
        Span& span = s.spans_[size_t(y)];
        // A row without ink, such as the gap under the dot of an i, ends with first and end both
        // at width_, an empty span.
        while (span.first < s.width_ && a[span.first] == 0)
            ++span.first;
        span.end = s.width_;
        while (span.end > span.first && a[span.end - 1] == 0)
            --span.end;
    }
    // One entry more than there are rows, starting with 0, so that [r, r + 1) can be read for the
    // last row too, and a row that adds nothing gives an empty range.
    s.rowRuns_.assign(size_t(s.height_) + 1, 0);
    s.rowPartials_.assign(size_t(s.height_) + 1, 0);
    for (int y = 0; y < s.height_; ++y) {
        const uint8_t* a = &s.coverage_[size_t(y) * size_t(s.width_)];
        // A row of 0, 128, 255, 255, 64 stores the run [2, 4) and partials at columns 1 and 4.
        for (int x = 0; x < s.width_;) {
            if (a[x] == 255) {
                const int first = x;
                while (x < s.width_ && a[x] == 255)
                    ++x;
                s.runs_.push_back({first, x});
                continue;
            }
            if (a[x] != 0) s.partials_.push_back({x, a[x]});
            ++x;
        }
        s.rowRuns_[size_t(y) + 1] = s.runs_.size();
        s.rowPartials_[size_t(y) + 1] = s.partials_.size();
    }
    return s;
}

// Clips once to a row and a column range in stamp coordinates, so the inner loop needs no bounds
// test. With oy = -3, a height_ of 20 and a dest of 10 rows, r runs from 3 to 12. An empty stamp,
// or one outside dest, gives an empty range. The sums are 64-bit because a far-off position plus
// left_ could overflow an int.
void CoverageStamp::Draw(TFastBMP& dest, int x, int y, int channel, uint8_t level) const {
    const int64_t ox = int64_t(x) + left_, oy = int64_t(y) + top_;
    const int64_t r0 = std::max<int64_t>(0, -oy),
                  r1 = std::min<int64_t>(height_, dest.Height() - oy);
    const int64_t c0 = std::max<int64_t>(0, -ox), c1 = std::min<int64_t>(width_, dest.Width() - ox);
    for (int64_t r = r0; r < r1; ++r) {
        const uint8_t* a = &coverage_[size_t(r) * size_t(width_)];
        uint8_t* row = dest.Row(int(oy + r));
        const Span& span = spans_[size_t(r)];
        const int64_t end = std::min<int64_t>(c1, span.end);
        for (int64_t c = std::max<int64_t>(c0, span.first); c < end; ++c) {
            const unsigned cov = a[c];
            if (cov == 0) continue;
            uint8_t* p = row + 3 * (ox + c);
            // With a = 255 the blend formula reduces to own, so the pixel is written directly.
            if (cov == 255) {
                p[0] = p[1] = p[2] = 0;
                p[channel] = level;
                continue;
            }
            Blend(p, cov, channel, level);
        }
    }
}

// Blends the partials at once but first collects the full runs by row of dest, and fills them when
// the last placement is through. The level is taken back from `full`, so `channel` must be the
// entry that holds it.
void CoverageStamp::DrawSorted(TFastBMP& dest, const std::vector<Placement>& batch, size_t begin,
                               size_t end, int channel, const uint8_t full[3]) {
    const int W = dest.Width(), H = dest.Height();
    const auto level = full[channel];
    // The full runs per row of dest, kept per thread between batches as long
    // as they stay small.
    constexpr size_t kKeptRows = 4096, kKeptRuns = 64;
    thread_local std::vector<std::vector<Span>> rowRuns;
    thread_local std::vector<int> touched;
    if (rowRuns.size() < static_cast<size_t>(H)) rowRuns.resize(static_cast<size_t>(H));
    touched.clear();
    for (size_t i = begin; i < end; ++i) {
        const CoverageStamp& s = *batch[i].stamp;
        const int64_t ox = int64_t(batch[i].x) + s.left_, oy = int64_t(batch[i].y) + s.top_;
        if (s.Empty() || ox >= W || ox + s.width_ <= 0) continue;
        const int64_t r0 = std::max<int64_t>(0, -oy), r1 = std::min<int64_t>(s.height_, H - oy);
        for (int64_t r = r0; r < r1; ++r) {
            const int y = int(oy + r);
            uint8_t* row = dest.Row(y);
            for (size_t k = s.rowPartials_[size_t(r)]; k < s.rowPartials_[size_t(r) + 1]; ++k) {
                const int64_t col = ox + s.partials_[k].col;
                if (col >= 0 && col < W) Blend(row + 3 * col, s.partials_[k].cov, channel, level);
            }
            for (size_t k = s.rowRuns_[size_t(r)]; k < s.rowRuns_[size_t(r) + 1]; ++k) {
                const int64_t a = std::max<int64_t>(0, ox + s.runs_[k].first);
                const int64_t b = std::min<int64_t>(W, ox + s.runs_[k].end);
                if (a >= b) continue;
                std::vector<Span>& list = rowRuns[size_t(y)];
                // An empty list means the row is not noted yet, so each row enters touched once.
                // This relies on the lists being cleared after use, as they outlive the call.
                if (list.empty()) touched.push_back(y);
                list.push_back({int(a), int(b)});
            }
        }
    }
    for (const int y : touched) {
        std::vector<Span>& list = rowRuns[size_t(y)];
        std::sort(list.begin(), list.end(),
                  [](const Span& l, const Span& r) { return l.first < r.first; });
        uint8_t* row = dest.Row(y);
        int filled = 0; // columns before this are done
        for (const Span& run : list) {
            // Runs [2, 6) and [4, 9) fill columns 2 to 5 and then 6 to 8, so a shared column is
            // written once.
            for (int x = std::max(run.first, filled); x < run.end; ++x)
                SetPixel(row + 3 * size_t(x), full);
            // A run can lie inside an earlier one: after [2, 9), the run [3, 5) must not pull
            // filled back to 5.
            filled = std::max(filled, run.end);
        }
        list.clear();
        if (list.capacity() > kKeptRuns) std::vector<Span>().swap(list);
    }
    touched.clear();
    if (rowRuns.size() > kKeptRows) std::vector<std::vector<Span>>().swap(rowRuns);
}

// For each chunk, finds the bounding box cut to dest, widens the extents and then either calls
// DrawSorted or goes through the box in bands. A band takes three passes and a clean-up: count run
// starts and ends, sweep the counts into fill flags, blend the partials not flagged. `extents` is
// indexed by row unchecked, so it must be as long as dest is high.
void CoverageStamp::DrawBatch(TFastBMP& dest, const std::vector<Placement>& batch, int channel,
                              uint8_t level, std::vector<RowExtent>* extents) {
    const int W = dest.Width(), H = dest.Height();
    if (batch.empty() || W <= 0 || H <= 0) return;
    // The placements go a chunk at a time: finishing a chunk before the next
    // one's pixels are drawn changes nothing (see above), and a chunk's
    // counts stay small.
    constexpr size_t kChunk = 1024;
    // The union of full runs is found with a count per column: +1 where a
    // run starts, -1 where it ends, then one sweep per row fills where the
    // running sum is positive. No lists to grow or sort, whatever the number
    // of runs. The counts cover the chunk's bounding box, a band of rows at
    // a time when that box is large; they are all zero between uses and
    // kept per thread (a glyph is dozens of batches, a string dozens of
    // glyphs).
    constexpr size_t kBandCells = size_t(1) << 20;
    constexpr size_t kSortedPlacements = 8;
    // int16_t is wide enough: full runs within a stamp row never touch, so a copy adds at most one
    // start and one end to a column, and a chunk stays within 1024 either way.
    thread_local std::vector<int16_t> counts;
    thread_local std::vector<RowExtent> bandRows;
    uint8_t full[3] = {0, 0, 0};
    full[channel] = level;
    for (size_t begin = 0; begin < batch.size(); begin += kChunk) {
        const size_t end = std::min(batch.size(), begin + kChunk);
        int boxLeft = W, boxRight = 0, boxTop = H, boxBottom = 0;
        for (size_t i = begin; i < end; ++i) {
            const CoverageStamp& s = *batch[i].stamp;
            const int64_t ox = int64_t(batch[i].x) + s.left_, oy = int64_t(batch[i].y) + s.top_;
            if (s.Empty() || ox >= W || ox + s.width_ <= 0) continue;
            const int64_t r0 = std::max<int64_t>(0, -oy), r1 = std::min<int64_t>(s.height_, H - oy);
            if (r0 >= r1) continue;
            boxLeft = int(std::min<int64_t>(boxLeft, std::max<int64_t>(0, ox)));
            boxRight = int(std::max<int64_t>(boxRight, std::min<int64_t>(W, ox + s.width_)));
            boxTop = int(std::min<int64_t>(boxTop, oy + r0));
            boxBottom = int(std::max<int64_t>(boxBottom, oy + r1));
            // Widened before the way of drawing is chosen, so that both ways report their extents.
            for (int64_t r = r0; r < r1 && extents; ++r) {
                const int y = int(oy + r);
                const Span& span = s.spans_[size_t(r)];
                const int64_t a = std::max<int64_t>(0, ox + span.first);
                const int64_t b = std::min<int64_t>(W, ox + span.end);
                if (a < b) (*extents)[size_t(y)].Add(int(a), int(b));
            }
        }
        if (boxLeft >= boxRight || boxTop >= boxBottom) continue;
        // The runs of a few copies (short walls, single letters) are cheaper
        // to sort than to sweep column by column.
        if (end - begin < kSortedPlacements) {
            DrawSorted(dest, batch, begin, end, channel, full);
            continue;
        }

        const size_t stride = size_t(boxRight - boxLeft) + 1; // room for an end at boxRight
        // A box 2000 columns wide has a stride of 2001, and 1048576 / 2001 gives bands of 524
        // rows. The lower bound of 1 still lets a row wider than kBandCells through.
        const int band =
            int(std::clamp<size_t>(kBandCells / stride, 1, size_t(boxBottom - boxTop)));
        // Zeros are written here just when the buffer grows; otherwise it is used as it stands,
        // which is why each band must clean up after itself.
        if (counts.size() < stride * size_t(band)) counts.assign(stride * size_t(band), 0);
        if (bandRows.size() < size_t(band)) bandRows.resize(size_t(band));
        for (int top = boxTop; top < boxBottom; top += band) {
            const int bottom = std::min(boxBottom, top + band);
            // Calls f(stamp, its column offset, stamp row, dest row) for every
            // row of the chunk's copies that lies in the band, copy by copy.
            const auto forEachBandRow = [&](auto&& f) {
                for (size_t i = begin; i < end; ++i) {
                    const CoverageStamp& s = *batch[i].stamp;
                    const int64_t ox = int64_t(batch[i].x) + s.left_,
                                  oy = int64_t(batch[i].y) + s.top_;
                    if (s.Empty() || ox >= W || ox + s.width_ <= 0) continue;
                    const int64_t r0 = std::max<int64_t>(top - oy, 0),
                                  r1 = std::min<int64_t>(bottom - oy, s.height_);
                    for (int64_t r = r0; r < r1; ++r)
                        f(s, ox, size_t(r), int(oy + r));
                }
            };
            forEachBandRow([&](const CoverageStamp& s, int64_t ox, size_t r, int y) {
                const size_t bandRow = size_t(y - top);
                int16_t* rowCounts = counts.data() + bandRow * stride;
                for (size_t k = s.rowRuns_[r]; k < s.rowRuns_[r + 1]; ++k) {
                    const int64_t a = std::max<int64_t>(0, ox + s.runs_[k].first);
                    const int64_t b = std::min<int64_t>(W, ox + s.runs_[k].end);
                    if (a >= b) continue;
                    // The -1 of a run that reaches boxRight falls into the extra column of the
                    // stride and not into the next row.
                    ++rowCounts[a - boxLeft];
                    --rowCounts[b - boxLeft];
                    bandRows[bandRow].Add(int(a), int(b));
                }
            });
            // The union is filled and its columns flagged; then the partly
            // covered pixels are blended in order, all but those the union
            // fills: it would overwrite them anyway.
            for (int y = top; y < bottom; ++y) {
                const RowExtent& e = bandRows[size_t(y - top)];
                if (e.end <= e.first) continue;
                int16_t* rowCounts = counts.data() + size_t(y - top) * stride;
                uint8_t* row = dest.Row(y);
                int depth = 0;
                // For runs [2, 6) and [4, 9) the sums over columns 2 to 9 are 1, 1, 2, 2, 1, 1, 1,
                // 0. The loop includes e.end, where the last -1 lies; the sum is 0 again there, so
                // no pixel is written even when e.end is the width of dest.
                for (int x = e.first; x <= e.end; ++x) {
                    int16_t& c = rowCounts[x - boxLeft];
                    depth += c;
                    c = depth > 0;
                    if (depth > 0) SetPixel(row + 3 * size_t(x), full);
                }
            }
            forEachBandRow([&](const CoverageStamp& s, int64_t ox, size_t r, int y) {
                const int16_t* filled = counts.data() + size_t(y - top) * stride;
                uint8_t* row = dest.Row(y);
                for (size_t k = s.rowPartials_[r]; k < s.rowPartials_[r + 1]; ++k) {
                    const int64_t col = ox + s.partials_[k].col;
                    // Columns outside the row's runs still hold 0, so a row without full runs
                    // blends all its partials that lie on dest.
                    if (col >= 0 && col < W && !filled[col - boxLeft])
                        Blend(row + 3 * col, s.partials_[k].cov, channel, level);
                }
            });
            for (int y = top; y < bottom; ++y) {
                RowExtent& e = bandRows[size_t(y - top)];
                if (e.end <= e.first) continue;
                int16_t* rowCounts = counts.data() + size_t(y - top) * stride;
                // Clears through e.end, the column of the last -1. A value left behind would be
                // counted as a run by a later batch on this thread.
                std::fill(rowCounts + (e.first - boxLeft), rowCounts + (e.end - boxLeft) + 1,
                          int16_t(0));
                e = RowExtent();
            }
        }
    }
    // A huge box's counts are not kept.
    if (counts.size() > kBandCells + 4096) std::vector<int16_t>().swap(counts);
}

// Walks the whole of dest, because pixels outside the mask must be ANDed with 0 as well; an empty
// stamp blackens everything. The AND is bitwise and does not scale: a coverage of 128 turns 200
// into 128 but 100 into 0.
void CoverageStamp::AndInto(TFastBMP& dest, int x, int y) const {
    const int64_t ox = int64_t(x) + left_, oy = int64_t(y) + top_;
    for (int row = 0; row < dest.Height(); ++row) {
        uint8_t* p = dest.Row(row);
        const int64_t r = row - oy;
        for (int col = 0; col < dest.Width(); ++col, p += 3) {
            const int64_t c = col - ox;
            const uint8_t m = (r >= 0 && r < height_ && c >= 0 && c < width_)
                                  ? coverage_[size_t(r) * size_t(width_) + size_t(c)]
                                  : 0;
            p[0] &= m;
            p[1] &= m;
            p[2] &= m;
        }
    }
}

} // namespace plk
