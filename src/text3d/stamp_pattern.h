#pragma once
// What one batch of stamp draws in one channel and level leaves, worked out
// once and then laid down at several offsets. A raised text's diffuse
// shadow smears the letter along the same path 72 times, each time moved by
// a ring offset: the union of the path's fully covered pixels and the
// coverages of its partly covered pixels are the same every time, so they
// are found once and each ring costs about the rows it covers.
#include "coverage_stamp.h"
#include "platform/geometry.h"

#include <cstdint>
#include <vector>

namespace plk {

class StampPattern {
public:
    // Coverages of partly covered pixels beyond this make Of give up
    // (Ready() false), keeping its memory to some tens of megabytes: such a
    // batch is drawn copy by copy instead.
    static constexpr size_t kMaxPartials = size_t(1) << 20;

    // The pattern of `batch` (placed as DrawBatch places them) over the
    // rectangle `region` of the batch's own coordinates; what falls outside
    // it is left out.
    static StampPattern Of(const std::vector<CoverageStamp::Placement>& batch, const TRect& region);

    bool Ready() const { return ready_; }

    // One batch made of the pattern: laid at each of `offsets` in turn, in
    // one level.
    struct Layer {
        std::vector<TPoint> offsets;
        uint8_t level = 0;
    };
    // The pixels DrawBatch leaves for the batch moved by each offset of
    // layers[0] in turn, all as one batch in its level, then for those of
    // layers[1] and so on, in one channel. Every offset must keep dest within
    // the region: dest moved back by the offset lies inside it. `extents` as
    // DrawBatch widens them (one entry per row of dest).
    static constexpr size_t kMaxLayers = 255;
    void Draw(TFastBMP& dest, const std::vector<Layer>& layers, int channel,
              std::vector<CoverageStamp::RowExtent>* extents = nullptr) const;

private:
    // The partly covered pixel at `col`: its coverages, in the batch's
    // order, are covs_[first .. first + count), the largest of them maxCov.
    struct PixelRun {
        int col;
        uint32_t first;
        uint32_t count;
        uint8_t maxCov;
    };
    // Per row of the region from its top, in the batch's own columns: row
    // r's fully covered runs are fulls_[rowFulls_[r] .. rowFulls_[r + 1])
    // (sorted, disjoint), its partly covered pixels outside them
    // pixels_[rowPixels_[r] .. rowPixels_[r + 1]) (sorted by column), and
    // hulls_[r] holds every column a copy's span reached.
    TRect region_;
    bool ready_ = false;
    std::vector<CoverageStamp::RowExtent> fulls_;
    std::vector<size_t> rowFulls_;
    std::vector<PixelRun> pixels_;
    std::vector<size_t> rowPixels_;
    std::vector<uint8_t> covs_;
    std::vector<CoverageStamp::RowExtent> hulls_;
};

} // namespace plk
