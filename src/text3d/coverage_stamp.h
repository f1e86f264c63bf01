#pragma once
// A piece of text rasterised once by the canvas text output and then laid
// down many times: the glyph effects draw the same character dozens of times
// at whole-pixel offsets, and blending a stored coverage mask gives the same
// pixels as drawing the text again, at a fraction of the cost.
#include "fast_bmp.h"
#include "platform/tfont.h"

#include <QPointF>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace plk {

class CoverageStamp {
public:
    // Captures `text` in `font` (its colour and the canvas brush play no
    // part): TCanvas::TextOut in white on black, the red byte as coverage,
    // cut to the pixels it covers.
    static CoverageStamp Capture(const TFont& font, const QString& text);
    // Captures glyph `index` of `font` drawn with its origin (pen position on
    // the baseline) at `origin` of the cell, in white on black with grey-scale
    // edges (hard ones when not `smooth`), with the underline and strike-out
    // the line's font asks for over the glyph's advance.
    struct GlyphDrawing {
        QRawFont Font;
        quint32 Index = 0;
        QPointF Origin;
        double Advance = 0;
        bool Smooth = true;
        bool Underline = false;
        bool StrikeOut = false;
    };
    static CoverageStamp CaptureGlyph(const GlyphDrawing& glyph);

    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Pixels a single Draw can visit (for bounding the work of long chains).
    int64_t Area() const { return int64_t(width_) * height_; }
    // The covered pixels relative to the cell's top-left.
    TRect Bounds() const { return Rect(left_, top_, left_ + width_, top_ + height_); }

    // Draws the text with its cell's top-left at (x, y) in one pure channel
    // (0 blue, 1 green, 2 red) of `level`, blended by coverage with what lies
    // beneath as the text output blends: each channel v becomes
    // (v * (255 - a) + own * a) div 255, own being `level` in the drawing
    // channel and 0 in the others. So the three channels of a pixel never
    // sum to more than 255 when they did not before. Cut at the edges.
    void Draw(TFastBMP& dest, int x, int y, int channel, uint8_t level) const;

    // One placement of a stamp in a batch.
    struct Placement {
        const CoverageStamp* stamp;
        int x;
        int y;
    };
    // The same pixels as Draw for each placement in turn, all in one channel
    // and level, at a cost that grows with the stamps' edges and the width of
    // the rows they cover rather than with their areas: a fully covered pixel
    // ends as (level in the channel, 0 in the others) whatever came before,
    // and any later draw in the same channel and level leaves such a pixel as
    // it is. So the union of the fully covered runs is filled once, and the
    // partly covered pixels outside it are blended in order.
    // Long relief chains and smeared shadows are hundreds of such draws.
    // `extents`, when given, has one entry per row of dest and is widened to
    // every column the batch may have changed.
    struct RowExtent {
        int first = 0;
        int end = 0; // exclusive; nothing when end <= first
        void Add(int a, int b) {
            if (end <= first) {
                first = a;
                end = b;
            } else {
                first = std::min(first, a);
                end = std::max(end, b);
            }
        }
    };
    static void DrawBatch(TFastBMP& dest, const std::vector<Placement>& batch, int channel,
                          uint8_t level, std::vector<RowExtent>* extents = nullptr);
    // The AND block copy of the text drawn in white on black with its cell's
    // top-left at (x, y): every byte of dest is ANDed with the coverage
    // there, so everything outside the letter becomes black.
    void AndInto(TFastBMP& dest, int x, int y) const;

private:
    // The stamp of what `image` (white on black) holds, its top-left at
    // (left, top) of the cell.
    static CoverageStamp FromImage(const QImage& img, int left, int top);

    friend class StampPattern; // lays the same runs and partials, worked out once

    // DrawBatch for placements [begin, end) when they are few: the partly
    // covered pixels blended in order, then each row's full runs sorted and
    // their union filled with `full`.
    static void DrawSorted(TFastBMP& dest, const std::vector<Placement>& batch, size_t begin,
                           size_t end, int channel, const uint8_t full[3]);

    int left_ = 0; // position of the mask relative to the cell's top-left
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> coverage_; // width_ * height_, rows top to bottom
    // Per row, the covered columns [first, end): letters are mostly holes
    // and margins, and a chain lays the same mask down hundreds of times.
    struct Span {
        int first = 0;
        int end = 0;
    };
    std::vector<Span> spans_;
    // Per row, the runs of full coverage and the partly covered pixels,
    // for DrawBatch: row r's entries are [rowRuns_[r], rowRuns_[r + 1]) and
    // [rowPartials_[r], rowPartials_[r + 1]).
    struct Partial {
        int col;
        uint8_t cov;
    };
    std::vector<Span> runs_;
    std::vector<Partial> partials_;
    std::vector<size_t> rowRuns_;
    std::vector<size_t> rowPartials_;
};

} // namespace plk
