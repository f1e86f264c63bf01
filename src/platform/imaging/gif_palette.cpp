#include "gif_palette.h"

#include <algorithm>
#include <array>

namespace plk {

namespace {

constexpr size_t kMaxColors = 256;

bool IsTransparent(QRgb pixel) {
    return qAlpha(pixel) == 0;
}

struct ColorCount {
    uint32_t rgb; // 0xRRGGBB
    uint32_t count;
};

int Channel(uint32_t rgb, int c) {
    return (rgb >> (16 - 8 * c)) & 0xFF;
}

// The distinct colours of the picture with how often each occurs, sorted;
// with `skipTransparent`, fully transparent pixels are left out.
std::vector<ColorCount> DistinctColors(const QImage& img, bool skipTransparent) {
    std::vector<uint32_t> all;
    all.reserve(size_t(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (!skipTransparent || !IsTransparent(row[x])) all.push_back(row[x] & 0xFFFFFF);
    }
    std::sort(all.begin(), all.end());
    std::vector<ColorCount> colors;
    for (uint32_t c : all) {
        if (colors.empty() || colors.back().rgb != c) colors.push_back({c, 0});
        ++colors.back().count;
    }
    return colors;
}

// A box of the median cut: a range of the colour list.
struct Box {
    size_t begin, end;
    int widestChannel = 0;
    int range = 0; // extent along the widest channel
};

void Measure(const std::vector<ColorCount>& colors, Box& box) {
    std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
    for (size_t i = box.begin; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], Channel(colors[i].rgb, c));
            hi[c] = std::max(hi[c], Channel(colors[i].rgb, c));
        }
    }
    box.widestChannel = 0;
    for (int c = 1; c < 3; ++c)
        if (hi[c] - lo[c] > hi[box.widestChannel] - lo[box.widestChannel]) box.widestChannel = c;
    box.range = hi[box.widestChannel] - lo[box.widestChannel];
}

// Median cut: split the box of the widest colour range at the median pixel of
// that channel until there are maxColors boxes or none can be split.
std::vector<Box> MedianCut(std::vector<ColorCount>& colors, size_t maxColors) {
    std::vector<Box> boxes{{0, colors.size()}};
    Measure(colors, boxes[0]);
    while (boxes.size() < maxColors) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.range < b.range;
        });
        if (widest->range == 0) break; // every box holds one colour
        Box box = *widest;
        const int c = box.widestChannel;
        std::sort(colors.begin() + box.begin, colors.begin() + box.end,
                  [c](const ColorCount& a, const ColorCount& b) {
                      return Channel(a.rgb, c) < Channel(b.rgb, c);
                  });
        uint64_t total = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            total += colors[i].count;
        uint64_t seen = 0;
        size_t split = box.begin + 1;
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            seen += colors[i].count;
            split = i + 1;
            if (2 * seen >= total) break;
        }
        Box lower{box.begin, split}, upper{split, box.end};
        Measure(colors, lower);
        Measure(colors, upper);
        *widest = lower;
        boxes.push_back(upper);
    }
    return boxes;
}

QRgb MeanColor(const std::vector<ColorCount>& colors, const Box& box) {
    std::array<uint64_t, 3> sum{};
    uint64_t n = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c)
            sum[c] += uint64_t(Channel(colors[i].rgb, c)) * colors[i].count;
        n += colors[i].count;
    }
    auto mean = [&](int c) { return int((sum[c] + n / 2) / n); };
    return qRgb(mean(0), mean(1), mean(2));
}

} // namespace

int IndexedImage::BitsPerPixel() const {
    int bits = 1;
    while ((size_t(1) << bits) < palette.size())
        ++bits;
    return bits;
}

namespace {

// The palette of the counted colours (at most maxColors entries) and each
// pixel's index; with `transparency`, fully transparent pixels get an entry
// of their own after the others.
IndexedImage Reduce(const QImage& img, bool transparency) {
    IndexedImage out;
    out.width = img.width();
    out.height = img.height();
    const size_t maxColors = transparency ? kMaxColors - 1 : kMaxColors;
    std::vector<ColorCount> colors = DistinctColors(img, transparency);

    // lookup: each distinct colour with its palette index, sorted by colour.
    std::vector<std::pair<uint32_t, uint8_t>> lookup;
    lookup.reserve(colors.size());
    if (colors.size() <= maxColors) {
        for (size_t i = 0; i < colors.size(); ++i) {
            out.palette.push_back(0xFF000000u | colors[i].rgb);
            lookup.emplace_back(colors[i].rgb, static_cast<uint8_t>(i));
        }
    } else {
        const std::vector<Box> boxes = MedianCut(colors, maxColors);
        for (size_t b = 0; b < boxes.size(); ++b) {
            out.palette.push_back(MeanColor(colors, boxes[b]));
            for (size_t i = boxes[b].begin; i < boxes[b].end; ++i)
                lookup.emplace_back(colors[i].rgb, static_cast<uint8_t>(b));
        }
        std::sort(lookup.begin(), lookup.end());
    }
    if (transparency) {
        out.transparentIndex = int(out.palette.size());
        out.palette.push_back(0xFF000000u); // black under the transparent pixels
    }

    out.pixels.resize(size_t(out.width) * out.height);
    uint8_t* dst = out.pixels.data();
    // A picture that is transparent all over has no colour to look up.
    uint32_t lastRgb = lookup.empty() ? 0 : lookup.front().first;
    uint8_t lastIndex = lookup.empty() ? 0 : lookup.front().second;
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < out.width; ++x) {
            if (transparency && IsTransparent(row[x])) {
                *dst++ = static_cast<uint8_t>(out.transparentIndex);
                continue;
            }
            const uint32_t rgb = row[x] & 0xFFFFFF;
            if (rgb != lastRgb) { // buttons are mostly runs of one colour
                const auto it =
                    std::lower_bound(lookup.begin(), lookup.end(), rgb,
                                     [](const auto& e, uint32_t v) { return e.first < v; });
                lastRgb = rgb; // every counted colour of the picture is in the lookup
                lastIndex = it->second;
            }
            *dst++ = lastIndex;
        }
    }
    return out;
}

} // namespace

IndexedImage ReduceToPalette(const QImage& rgb32) {
    return Reduce(rgb32, false);
}

IndexedImage ReduceToPaletteWithTransparency(const QImage& argb32) {
    return Reduce(argb32, true);
}

} // namespace plk
