#include "stamp_pattern.h"

#include "stamp_pixel.h"

#include <algorithm>
#include <array>

namespace plk {

namespace {

using Span = CoverageStamp::RowExtent;

// The coverages covs[0 .. count) of one pixel blended in order, `rounds`
// times over. Where the other two channels are black (as while a shadow is
// laid on a fresh cell) they stay black, and the drawing channel is worked
// out on its own; each blend moves it toward `level` and never past it, so
// a round changes it only if one blend does, that is unless it is `level`
// or lies below it by less than 255 / maxCov: then it and every further
// round leave the pixel as it is.
void BlendRounds(uint8_t* p, const uint8_t* covs, uint32_t count, unsigned maxCov, size_t rounds,
                 int channel, unsigned level) {
    const int a = channel == 0 ? 1 : 0, b = channel == 2 ? 1 : 2;
    const uint8_t* end = covs + count;
    if ((p[a] | p[b]) == 0) {
        unsigned v = p[channel];
        for (size_t round = 0; round < rounds; ++round) {
            if (v <= level && (level - v) * maxCov < 255) break;
            for (const uint8_t* c = covs; c != end; ++c)
                v = (v * (255u - *c) + level * *c) / 255u;
        }
        p[channel] = uint8_t(v);
        return;
    }
    for (size_t round = 0; round < rounds; ++round) {
        const uint8_t was[3] = {p[0], p[1], p[2]};
        for (const uint8_t* c = covs; c != end; ++c)
            stamp_pixel::Blend(p, *c, channel, level);
        if (p[0] == was[0] && p[1] == was[1] && p[2] == was[2]) break;
    }
}

// An entry of one pixel's coverage.
struct Entry {
    int col;
    uint8_t cov;
};

// A partly covered pixel found outside the union, in the batch's order.
struct Found {
    int row; // within the band
    int col;
    uint8_t cov;
};

} // namespace

StampPattern StampPattern::Of(const std::vector<CoverageStamp::Placement>& batch,
                              const TRect& region) {
    StampPattern p;
    p.region_ = region;
    const int64_t L = region.Left, T = region.Top, R = region.Right, B = region.Bottom;
    const int64_t height = std::max<int64_t>(region.Height(), 0);
    p.hulls_.assign(size_t(height), {});
    p.rowFulls_.assign(1, 0);
    p.rowPixels_.assign(1, 0);
    const auto closeRowsUntil = [&](int64_t row) { // rows [done, row) of the region end
        while (int64_t(p.rowFulls_.size()) - 1 < row - T) {
            p.rowFulls_.push_back(p.fulls_.size());
            p.rowPixels_.push_back(p.pixels_.size());
        }
    };

    // The box of what the batch lays inside the region.
    int64_t boxLeft = R, boxRight = L, boxTop = B, boxBottom = T;
    for (const CoverageStamp::Placement& pl : batch) {
        const CoverageStamp& s = *pl.stamp;
        const int64_t ox = int64_t(pl.x) + s.left_, oy = int64_t(pl.y) + s.top_;
        if (s.Empty() || ox >= R || ox + s.width_ <= L || oy >= B || oy + s.height_ <= T) continue;
        boxLeft = std::min(boxLeft, std::max(L, ox));
        boxRight = std::max(boxRight, std::min(R, ox + s.width_));
        boxTop = std::min(boxTop, std::max(T, oy));
        boxBottom = std::max(boxBottom, std::min(B, oy + s.height_));
    }
    if (boxLeft >= boxRight || boxTop >= boxBottom) {
        closeRowsUntil(B);
        p.ready_ = true;
        return p;
    }
    closeRowsUntil(boxTop);

    // As DrawBatch finds the union: +1 where a full run starts, -1 where it
    // ends, one sweep per row; a band of rows at a time. The counts are
    // zero between uses and kept per thread.
    constexpr size_t kBandCells = size_t(1) << 20;
    thread_local std::vector<int32_t> counts;
    thread_local std::vector<Span> bandRuns;
    thread_local std::vector<Found> found;
    thread_local std::vector<size_t> perRow;
    thread_local std::vector<Entry> sorted;
    const size_t stride = size_t(boxRight - boxLeft) + 1; // room for an end at boxRight
    const int64_t band = std::clamp<int64_t>(int64_t(kBandCells / stride), 1, boxBottom - boxTop);
    if (counts.size() < stride * size_t(band)) counts.assign(stride * size_t(band), 0);
    if (bandRuns.size() < size_t(band)) bandRuns.resize(size_t(band));

    bool fits = true;
    for (int64_t top = boxTop; top < boxBottom && fits; top += band) {
        const int64_t bottom = std::min(boxBottom, top + band);
        // f(stamp, its column offset, stamp row, region row) for every row of
        // every copy that lies in the band, copy by copy.
        const auto forEachBandRow = [&](auto&& f) {
            for (const CoverageStamp::Placement& pl : batch) {
                const CoverageStamp& s = *pl.stamp;
                const int64_t ox = int64_t(pl.x) + s.left_, oy = int64_t(pl.y) + s.top_;
                if (s.Empty() || ox >= R || ox + s.width_ <= L) continue;
                const int64_t r0 = std::max<int64_t>(top - oy, 0),
                              r1 = std::min<int64_t>(bottom - oy, s.height_);
                for (int64_t r = r0; r < r1; ++r)
                    f(s, ox, size_t(r), oy + r);
            }
        };
        forEachBandRow([&](const CoverageStamp& s, int64_t ox, size_t r, int64_t y) {
            const size_t bandRow = size_t(y - top);
            int32_t* rowCounts = counts.data() + bandRow * stride;
            for (size_t k = s.rowRuns_[r]; k < s.rowRuns_[r + 1]; ++k) {
                const int64_t a = std::max(L, ox + s.runs_[k].first);
                const int64_t b = std::min(R, ox + s.runs_[k].end);
                if (a >= b) continue;
                ++rowCounts[a - boxLeft];
                --rowCounts[b - boxLeft];
                bandRuns[bandRow].Add(int(a), int(b));
            }
            const CoverageStamp::Span& span = s.spans_[r];
            const int64_t a = std::max(L, ox + span.first), b = std::min(R, ox + span.end);
            if (a < b) p.hulls_[size_t(y - T)].Add(int(a), int(b));
        });
        // The union row by row; its columns flagged in the counts.
        for (int64_t y = top; y < bottom; ++y) {
            const Span& e = bandRuns[size_t(y - top)];
            if (e.end > e.first) {
                int32_t* rowCounts = counts.data() + size_t(y - top) * stride;
                int depth = 0, start = 0;
                for (int x = e.first; x <= e.end; ++x) {
                    int32_t& c = rowCounts[x - boxLeft];
                    const bool was = depth > 0;
                    depth += c;
                    c = depth > 0;
                    if (depth > 0 && !was) start = x;
                    if (depth <= 0 && was) p.fulls_.push_back({start, x});
                }
            }
            p.rowFulls_.push_back(p.fulls_.size());
        }
        // The partly covered pixels the union leaves, in the batch's order.
        found.clear();
        const size_t room = kMaxPartials - p.covs_.size();
        forEachBandRow([&](const CoverageStamp& s, int64_t ox, size_t r, int64_t y) {
            const int32_t* filled = counts.data() + size_t(y - top) * stride;
            for (size_t k = s.rowPartials_[r]; k < s.rowPartials_[r + 1] && fits; ++k) {
                const int64_t col = ox + s.partials_[k].col;
                if (col < L || col >= R || filled[col - boxLeft]) continue;
                fits = found.size() < room;
                if (fits) found.push_back({int(y - top), int(col), s.partials_[k].cov});
            }
        });
        if (fits) {
            // Row by row, each row's in the batch's order (a stable bucket
            // sort), then within a row pixel by pixel, each pixel's still in
            // order: a pixel's coverages are then laid in one go.
            perRow.assign(size_t(bottom - top) + 1, 0);
            for (const Found& f : found)
                ++perRow[size_t(f.row) + 1];
            for (size_t i = 1; i < perRow.size(); ++i)
                perRow[i] += perRow[i - 1];
            sorted.resize(found.size());
            {
                std::vector<size_t> next(perRow.begin(), perRow.end() - 1);
                for (const Found& f : found)
                    sorted[next[size_t(f.row)]++] = {f.col, f.cov};
            }
            const auto byColumn = [](const Entry& a, const Entry& b) { return a.col < b.col; };
            for (int64_t y = top; y < bottom; ++y) {
                Entry* first = sorted.data() + perRow[size_t(y - top)];
                Entry* last = sorted.data() + perRow[size_t(y - top) + 1];
                if (last - first > 32) {
                    std::stable_sort(first, last, byColumn);
                } else {
                    for (Entry* e = first + 1; e < last; ++e) // insertion: stable
                        for (Entry* q = e; q > first && byColumn(*q, q[-1]); --q)
                            std::swap(*q, q[-1]);
                }
                for (const Entry* e = first; e < last;) {
                    PixelRun run{e->col, uint32_t(p.covs_.size()), 0, 0};
                    for (; e < last && e->col == run.col; ++e, ++run.count) {
                        p.covs_.push_back(e->cov);
                        run.maxCov = std::max(run.maxCov, e->cov);
                    }
                    p.pixels_.push_back(run);
                }
                p.rowPixels_.push_back(p.pixels_.size());
            }
        }
        for (int64_t y = top; y < bottom; ++y) {
            Span& e = bandRuns[size_t(y - top)];
            if (e.end <= e.first) continue;
            int32_t* rowCounts = counts.data() + size_t(y - top) * stride;
            std::fill(rowCounts + (e.first - boxLeft), rowCounts + (e.end - boxLeft) + 1, 0);
            e = Span();
        }
    }
    found.clear();
    if (found.capacity() > kBandCells) std::vector<Found>().swap(found);
    if (sorted.capacity() > kBandCells) std::vector<Entry>().swap(sorted);
    if (counts.size() > kBandCells + 4096) std::vector<int32_t>().swap(counts);
    if (!fits) return StampPattern();
    closeRowsUntil(B);
    p.ready_ = true;
    return p;
}

void StampPattern::Draw(TFastBMP& dest, const std::vector<Layer>& layers, int channel,
                        std::vector<CoverageStamp::RowExtent>* extents) const {
    const int W = dest.Width(), H = dest.Height();
    if (!ready_ || W <= 0 || H <= 0 || layers.empty()) return;
    if (layers.size() > kMaxLayers) { // more than a byte tells apart: in groups
        for (size_t i = 0; i < layers.size(); i += kMaxLayers)
            Draw(dest,
                 std::vector<Layer>(layers.begin() + ptrdiff_t(i),
                                    layers.begin() +
                                        ptrdiff_t(std::min(layers.size(), i + kMaxLayers))),
                 channel, extents);
        return;
    }
    // A pixel some layer's union fills ends as the last such layer leaves it,
    // whatever came before; only the partly covered pixels of later layers
    // blend over it. So each pixel is filled once, in the colour of the last
    // layer whose union holds it (its owner, counted from 1; 0 for none).
    std::vector<std::array<uint8_t, 3>> full(layers.size(), {0, 0, 0});
    for (size_t i = 0; i < layers.size(); ++i)
        full[i][size_t(channel)] = layers[i].level;
    // A layer laid again later at the same offsets has the same union: the
    // later one owns all of it, so only that one fills it.
    std::vector<bool> fills(layers.size(), true);
    for (size_t i = 0; i < layers.size(); ++i)
        for (size_t j = i + 1; j < layers.size() && fills[i]; ++j)
            fills[i] = layers[j].offsets != layers[i].offsets;
    const int64_t rows = int64_t(hulls_.size());
    thread_local std::vector<uint8_t> owner; // per column of dest; 0 between uses
    if (owner.size() < size_t(W)) owner.assign(size_t(W), 0);
    const auto rowOf = [&](int y, const TPoint& d) -> int64_t {
        const int64_t r = int64_t(y) - d.Y - region_.Top;
        return r < 0 || r >= rows ? -1 : r;
    };
    for (int y = 0; y < H; ++y) {
        int lo = W, hi = 0; // the columns owned
        bool partly = false;
        for (size_t i = 0; i < layers.size(); ++i)
            for (size_t g = 0; fills[i] && g < layers[i].offsets.size(); ++g) {
                const TPoint d = layers[i].offsets[g];
                // The same offset again fills the same columns.
                if (g > 0 && d == layers[i].offsets[g - 1]) continue;
                const int64_t r = rowOf(y, d);
                if (r < 0) continue;
                const Span& hull = hulls_[size_t(r)];
                if (hull.end <= hull.first) continue;
                if (extents) {
                    const int64_t a = std::max<int64_t>(0, int64_t(hull.first) + d.X);
                    const int64_t b = std::min<int64_t>(W, int64_t(hull.end) + d.X);
                    if (a < b) (*extents)[size_t(y)].Add(int(a), int(b));
                }
                for (size_t k = rowFulls_[size_t(r)]; k < rowFulls_[size_t(r) + 1]; ++k) {
                    const int64_t a = std::max<int64_t>(0, int64_t(fulls_[k].first) + d.X);
                    const int64_t b = std::min<int64_t>(W, int64_t(fulls_[k].end) + d.X);
                    if (a >= b) continue;
                    std::fill(owner.begin() + a, owner.begin() + b, uint8_t(i + 1));
                    lo = std::min(lo, int(a));
                    hi = std::max(hi, int(b));
                }
                partly = partly || rowPixels_[size_t(r)] < rowPixels_[size_t(r) + 1];
            }
        if (lo >= hi && !partly) continue;
        uint8_t* row = dest.Row(y);
        for (int x = lo; x < hi; ++x)
            if (const uint8_t o = owner[size_t(x)])
                stamp_pixel::SetPixel(row + 3 * size_t(x), full[o - 1u].data());
        // The partly covered pixels no later union fills, layer after layer
        // and offset after offset, each pixel's coverages in the batch's
        // order: as the whole sequence of batches would blend them. The same
        // offset repeated lays a pixel's coverages again; once a round leaves
        // the pixel as it was, so do all further rounds.
        if (partly)
            for (size_t i = 0; i < layers.size(); ++i) {
                const std::vector<TPoint>& offsets = layers[i].offsets;
                for (size_t g = 0, n = 1; g < offsets.size(); g += n) {
                    for (n = 1; g + n < offsets.size() && offsets[g + n] == offsets[g]; ++n) {
                    }
                    const TPoint d = offsets[g];
                    const int64_t r = rowOf(y, d);
                    if (r < 0) continue;
                    // The pixels that land on dest (they are sorted by column).
                    const PixelRun* first = pixels_.data() + rowPixels_[size_t(r)];
                    const PixelRun* last = pixels_.data() + rowPixels_[size_t(r) + 1];
                    const auto before = [](const PixelRun& q, int64_t col) { return q.col < col; };
                    first = std::lower_bound(first, last, -int64_t(d.X), before);
                    last = std::lower_bound(first, last, int64_t(W) - d.X, before);
                    for (const PixelRun* q = first; q != last; ++q) {
                        const size_t x = size_t(int64_t(q->col) + d.X);
                        if (owner[x] > i) continue;
                        BlendRounds(row + 3 * x, covs_.data() + q->first, q->count, q->maxCov, n,
                                    channel, layers[i].level);
                    }
                }
            }
        if (lo < hi) std::fill(owner.begin() + lo, owner.begin() + hi, uint8_t(0));
    }
}

} // namespace plk
