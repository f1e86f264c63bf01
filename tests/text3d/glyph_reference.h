#pragma once
// Test helpers for glyph cells: reading a cell's channels, and building the
// cell one expects from the plain platform text output, copy by copy.
#include "platform/ansi_text.h"
#include "platform/tbitmap.h"
#include "text3d/glyph_effects.h"

#include <QString>
#include <string>

namespace plk::test {

enum { kShadow = 0, kWall = 1, kFace = 2 };

// A cell of the glyph cell format with bounds-checked reads (0 outside).
struct CellView {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Data;

    CellView() = default;
    explicit CellView(const GlyphCell& c) : Width(c.Width), Height(c.Height), Data(c.Data) {}
    CellView(int w, int h) : Width(w), Height(h), Data(size_t(w) * h * 3, 0) {}

    int At(int x, int y, int channel) const {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
        return Data[3 * (size_t(y) * Width + x) + channel];
    }
    bool Any(int channel) const {
        for (size_t i = channel; i < Data.size(); i += 3)
            if (Data[i]) return true;
        return false;
    }
    // Lays down a hard-edged copy: where the coverage is full, the pixel
    // becomes `level` in `channel` and 0 in the others.
    template <typename Coverage>
    void Paint(const Coverage& cov, int x, int y, int channel, int level) {
        for (int r = 0; r < Height; ++r)
            for (int c = 0; c < Width; ++c)
                if (cov.At(c - x, r - y) == 255) {
                    uint8_t* p = &Data[3 * (size_t(r) * Width + c)];
                    p[0] = p[1] = p[2] = 0;
                    p[channel] = uint8_t(level);
                }
    }
};

// Coverage of one character drawn by TCanvas::TextOut with its cell's
// top-left at (0, 0), in white on black.
struct TextCoverage {
    static constexpr int kPad = 64;
    TBitmap bitmap{1, 1};

    TextCoverage(const TFont& font, uint8_t ch) {
        TBitmap measure;
        measure.Canvas().Font = font;
        const QString s = AnsiToQString(std::string(1, char(ch)));
        bitmap.SetSize(measure.Canvas().TextWidth(s) + 2 * kPad,
                       measure.Canvas().TextHeight(s) + 2 * kPad);
        bitmap.Image().fill(Qt::black);
        TCanvas& c = bitmap.Canvas();
        c.Font = font;
        c.Font.Color = clWhite;
        c.Brush.Style = TBrushStyle::bsClear;
        c.TextOut(kPad, kPad, s);
    }
    int At(int x, int y) const { return GetRValue(bitmap.Pixel(x + kPad, y + kPad)); }
};

} // namespace plk::test
