/*
 * Composes a string on two pixel layers in passes: cell masks are merged into the glyph layer, the
 * result layer is darkened where the shadow byte is set, and face and wall colours are then
 * blended over it. The merge crops each cell to what the box, the layer and the wanted region
 * share, and asks the cell source for pixels only if something is left. Positions are box
 * coordinates, which an origin turns into layer pixels. Darkening has to come before colouring, or
 * the shadow would fall on the letters too. Spans, when given, link the steps: a merge records
 * where it laid cells, and the later passes and the next merge visit only those columns.
 */
#include "text_passes.h"

#include "platform/muldiv.h"

#include <QImage>
#include <algorithm>
#include <vector>

namespace plk {

namespace {

// Byte order inside a pixel: shadow (blue), wall (green), face (red).
constexpr int kShadowByte = 0;
constexpr int kWallByte = 1;
constexpr int kFaceByte = 2;

// Rows and columns of the clip range (box coordinates) that exist both in
// the glyph layer (at (col, r) - origin) and in the result layer (at
// (x + col, y + r) - origin).
struct Visit {
    int top, bottom, left, right; // inclusive
    bool Empty() const { return bottom < top || right < left; }
};
Visit VisitRange(const TClipRange& clip, const TFastBMP& result, const TFastBMP& glyphs, int x,
                 int y, TPoint origin) {
    const int64_t ox = origin.X, oy = origin.Y;
    // The third term keeps the result row y + r - oy from going below 0: with y = -5 and origin 0
    // the first row is 5. At the other end, a result layer of 20 rows and y = 8 give 20 - 1 - 8 =
    // 11 as the last row, which lands on row 19.
    const int64_t top = std::max<int64_t>({clip.Top, oy, oy - int64_t(y)});
    const int64_t bottom = std::min<int64_t>(
        {clip.Bottom, oy + glyphs.Height() - 1, oy + int64_t(result.Height()) - 1 - y});
    const int64_t left = std::max<int64_t>({clip.Left, ox, ox - int64_t(x)});
    const int64_t right = std::min<int64_t>(
        {clip.Right, ox + glyphs.Width() - 1, ox + int64_t(result.Width()) - 1 - x});
    // Tested before narrowing: a range that is not empty lies between the clip's own int bounds,
    // while the ends of an empty one might not fit an int.
    if (bottom < top || right < left) return {0, -1, 0, -1};
    return {int(top), int(bottom), int(left), int(right)};
}

// The columns (box coordinates, inclusive) of box row r that a pass visits:
// the visit range, narrowed to the glyph layer's span of that row.
struct Columns {
    int left, right;
    bool Empty() const { return right < left; }
};
Columns RowColumns(const Visit& v, const TLayerSpans* spans, TPoint origin, int r) {
    if (!spans) return {v.left, v.right};
    // Spans are kept in layer columns with an exclusive end, so the origin is added and 1 taken
    // off: First 4, End 10 and an origin of 20 give box columns 24 to 29. There must be one span
    // per layer row, as r - origin.Y is used as the index unchecked.
    const TLayerSpans::Span& s = spans->Rows[size_t(r - origin.Y)];
    return {int(std::max<int64_t>(v.left, int64_t(s.First) + origin.X)),
            int(std::min<int64_t>(v.right, int64_t(s.End) - 1 + origin.X))};
}

// Calls visit(index, cellLeft, needed) for each cell of the string that
// falls inside the box and the part of it the layer holds: needed is that
// part in cell pixels, cellLeft the cell's left edge in box pixels.
template <typename Visit>
void ForEachNeededPart(int layerWidth, int layerHeight, TPoint origin, const TTextBox& box,
                       const TRect& region, size_t count, const TCellSource& cells,
                       int32_t cellOverlap, int32_t margin, Visit visit) {
    // The shared part of region, layer and box, in box pixels with exclusive right and bottom
    // edges.
    const int64_t boxLeft = std::max<int64_t>(origin.X, region.Left);
    const int64_t boxTop = std::max<int64_t>(origin.Y, region.Top);
    const int64_t boxRight =
        std::min<int64_t>({box.Width, int64_t(origin.X) + layerWidth, int64_t(region.Right)});
    const int64_t boxBottom =
        std::min<int64_t>({box.Height, int64_t(origin.Y) + layerHeight, int64_t(region.Bottom)});
    int64_t x = 0;
    const bool placed = cells.Placed();
    for (size_t i = 0; i < count; ++i) {
        if (placed) x = cells.LeftOf(i);
        const TCellSize size = cells.SizeOf(i);
        const int w = std::max(size.Width, 0);
        const int h = std::max(size.Height, 0);
        // Brings a box edge into the cell's own pixels. For a cell 40 wide at x = 100 and a box
        // part from 110 to 130, the needed columns are 10 to 30. For the same cell at x = 50 both
        // edges are cut to 40, which leaves a width of 0.
        const auto cut = [](int64_t v, int hi) { return int(std::clamp<int64_t>(v, 0, hi)); };
        const TRect needed =
            Rect(cut(boxLeft - x, w), cut(boxTop, h), cut(boxRight - x, w), cut(boxBottom, h));
        if (needed.Width() > 0 && needed.Height() > 0) visit(i, x, needed);
        // Done for cells that are not visited too, or the ones after them would move. A width of
        // 40, an overlap of -6 and a margin of 2 step 36 pixels on. For placed cells the sum is
        // replaced at the start of the next turn.
        x += int64_t(w) + cellOverlap + margin;
    }
}

// Calls lay(cellPixels, layerRow, columnCount, layerColumn) for each row of
// each cell that falls inside the box and the part of it the layer holds
// (box pixel (c, r) at layer pixel (c, r) - origin). Only the painted part
// of a cell is laid; the rest of it counts as empty.
template <typename Lay>
void ForEachCellRow(const TFastBMP& glyphs, TPoint origin, const TTextBox& box, const TRect& region,
                    size_t count, const TCellSource& cells, int32_t cellOverlap, int32_t margin,
                    Lay lay) {
    ForEachNeededPart(
        glyphs.Width(), glyphs.Height(), origin, box, region, count, cells, cellOverlap, margin,
        [&](size_t i, int64_t x, const TRect& needed) {
            // Reached only for cells with a visible part, so a source that paints on demand does
            // no work for the others.
            const TCellPixels px = cells.PixelsOf(i, needed);
            const int64_t pw = px.Part.Width();
            // The source may return more than was asked for, such as the whole cell, or less, so
            // both rectangles are intersected here.
            const int64_t first = std::max<int64_t>(needed.Left, px.Part.Left);
            const int64_t last = std::min<int64_t>(needed.Right, px.Part.Right); // exclusive
            const int64_t top = std::max<int64_t>(needed.Top, px.Part.Top);
            const int64_t bottom = std::min<int64_t>(needed.Bottom, px.Part.Bottom);
            if (!px.Data || first >= last) return;
            for (int64_t r = top; r < bottom; ++r) {
                int64_t a = first, b = last;
                if (px.Spans) {
                    // A span counts from the left edge of the part, not of the cell: with the part
                    // starting at cell column 10, the span 3 to 8 stands for cell columns 13 to
                    // 18.
                    const std::pair<int, int>& span = px.Spans[r - px.Part.Top];
                    a = std::max<int64_t>(a, px.Part.Left + span.first);
                    b = std::min<int64_t>(b, px.Part.Left + span.second);
                    if (a >= b) continue;
                }
                // Rows of the data are as long as the returned part, not as the needed one. For a
                // part 50 wide starting at (10, 0), row 2 and column 15 lie at (2 * 50 + 5) * 3 =
                // byte 315.
                lay(px.Data + (size_t(r - px.Part.Top) * size_t(pw) + size_t(a - px.Part.Left)) * 3,
                    int(r - origin.Y), int(b - a), int(x + a - origin.X));
            }
        });
}

// The cells of a string as a set holds them: laid whole when rendered.
class SetCells : public TCellSource {
public:
    // Holds a reference and a view only, so the set and the text must outlive the merge.
    SetCells(const TSmoothZeichensatz& set, std::string_view text) : set_(set), text_(text) {}
    TCellSize SizeOf(size_t i) const override {
        const TGlyphEntry& e = Entry(i);
        return {e.Width, e.Height};
    }
    // Ignores the needed part, since ForEachCellRow crops. A cell that is only measured gives no
    // pixels, yet SizeOf still reports its width, so the cells after it stay in place.
    TCellPixels PixelsOf(size_t i, const TRect&) const override {
        const TGlyphEntry& e = Entry(i);
        const int w = std::max(e.Width, 0), h = std::max(e.Height, 0);
        if (!e.Rendered() || e.Data.size() < size_t(w) * size_t(h) * 3) return {};
        return {Rect(0, 0, w, h), e.Data.data()};
    }

private:
    // The cast keeps bytes above 127 from becoming negative indices where char is signed.
    const TGlyphEntry& Entry(size_t i) const { return set_.Chars[uint8_t(text_[i])]; }
    const TSmoothZeichensatz& set_;
    std::string_view text_;
};

TRect WholeBox(const TTextBox& box) {
    return Rect(0, 0, box.Width, box.Height);
}

void FillBoxBlack(TFastBMP& glyphs, TPoint origin, const TTextBox& box) {
    // Layer pixel 0 is box pixel origin, so only the rest of the box is filled: a box 500 wide
    // with an origin of 200 needs 300 columns.
    glyphs.FillSolid(0, 0, box.Width - origin.X, box.Height - origin.Y, TRGBValue{});
}

uint8_t Clamp255(int v) {
    return uint8_t(std::clamp(v, 0, 255));
}

// The pixels of a texture, read as 0x??RRGGBB words.
struct Texture {
    QImage image;
    int width = 0;
    int height = 0;
    explicit Texture(const TBitmap& bitmap) {
        if (bitmap.Empty()) return;
        image = bitmap.Image();
        // At reads whole 32-bit words, so other formats have to be converted first.
        if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
            image = image.convertToFormat(QImage::Format_RGB32);
        width = image.width();
        height = image.height();
    }
    bool Active() const { return width > 0 && height > 0; }
    // Repeats the texture in both directions: column 35 of a texture 16 wide reads column 3.
    // Negative positions are caught first because % would give a negative index. Call it only when
    // Active, as a width or height of 0 would divide by zero.
    TRGBValue At(int col, int row) const {
        const int tx = col < 0 ? 0 : col % width;
        const int ty = row < 0 ? 0 : row % height;
        const QRgb c = reinterpret_cast<const QRgb*>(image.constScanLine(ty))[tx];
        return TRGBValue{qRed(c), qGreen(c), qBlue(c)};
    }
};

// The wall colour derived from the face colour: channel / E, rounded,
// capped at 255.
TRGBValue EffectWall(const TRGBValue& face, double e) {
    // The inner cap at 256 keeps a very small e from giving a quotient too large for an int. With
    // e = 2 a channel of 200 becomes 100; with e = 0.5 it would be 400, is cut to 256 and ends as
    // 255. e must be above 0, which ColorizeText checks.
    const auto ch = [e](int v) { return std::min(Round(std::min(v / e, 256.0)), 255); };
    return TRGBValue{ch(face.R), ch(face.G), ch(face.B)};
}

} // namespace

// All four bounds are inclusive and count from the box's corner. A box 30 high at y = 90 on a
// layer of 100 rows gets Bottom = 100 - 90 - 1 = 9, and at y = -5 it gets Top = 5. Negating in 64
// bits keeps the smallest int from overflowing.
TClipRange SetClip(const TFastBMP& layer, const TTextBox& box, int x, int y) {
    TClipRange c;
    c.Top = y < 0 ? int(std::min<int64_t>(-int64_t(y), INT32_MAX)) : 0;
    int64_t bottom = int64_t(box.Height) - 1;
    if (int64_t(y) + box.Height - 1 >= layer.Height()) bottom = int64_t(layer.Height()) - y - 1;
    // A box wholly below the layer ends at -1, which is less than Top and makes the range empty
    // for the passes.
    c.Bottom = int(std::clamp<int64_t>(bottom, -1, INT32_MAX));
    c.Left = x < 0 ? int(std::min<int64_t>(-int64_t(x), INT32_MAX)) : 0;
    int64_t right = int64_t(box.Width) - 1;
    if (int64_t(x) + box.Width - 1 >= layer.Width()) right = int64_t(layer.Width()) - x - 1;
    c.Right = int(std::clamp<int64_t>(right, -1, INT32_MAX));
    return c;
}

namespace {

// Shadows of neighbouring cells add up to the darker one; wall and face
// bytes of a later cell replace what an earlier one left where they cover.
// Without spans the box is filled with black first; with them only the
// spans are blackened, and they then record where cells are laid.
template <bool kShadow, bool kGlyph>
void MergeMasks(TFastBMP& glyphs, TPoint origin, const TTextBox& box, const TRect& region,
                size_t count, const TCellSource& cells, int32_t cellOverlap, int32_t margin,
                TLayerSpans* spans = nullptr) {
    if (spans) {
        // Relies on the spans covering everything that is not black on this layer. Pixels drawn
        // there without being recorded would survive into the next string.
        for (size_t row = 0; row < spans->Rows.size(); ++row) {
            const TLayerSpans::Span& s = spans->Rows[row];
            if (s.First < s.End)
                std::fill_n(glyphs.Row(int(row)) + 3 * size_t(s.First), 3 * size_t(s.End - s.First),
                            uint8_t(0));
        }
        // Only after the blackening, which still needs the old spans.
        spans->Reset(glyphs.Height());
    } else {
        FillBoxBlack(glyphs, origin, box);
    }
    // Placed cells may lie over one another, so their soft edges are blended. Cells set side by
    // side take the plain replacing loop further down.
    if (kGlyph && cells.Placed()) {
        ForEachCellRow(glyphs, origin, box, region, count, cells, cellOverlap, margin,
                       [&](const uint8_t* cell, int row, int n, int col) {
                           // Records the whole run laid, black pixels included, so a span may be
                           // wider than the visible mask but never narrower.
                           if (spans) spans->Add(row, col, col + n);
                           uint8_t* p = glyphs.Row(row) + 3 * size_t(col);
                           for (int j = 0; j < n; ++j, cell += 3, p += 3) {
                               if constexpr (kShadow) {
                                   if (cell[kShadowByte] > p[kShadowByte])
                                       p[kShadowByte] = cell[kShadowByte];
                               }
                               // Over: what the cell leaves uncovered keeps
                               // what lay there, in proportion.
                               const int wall = cell[kWallByte], face = cell[kFaceByte];
                               // Comes after the shadow step, because a pixel without wall and
                               // face can still carry shadow.
                               if (wall == 0 && face == 0) continue;
                               // A face cover of 155 leaves a rest of 100: a face of 255 below
                               // becomes 155 + 100 = 255, and a wall of 51 becomes 51 * 100 / 255
                               // = 20. As the rest is what wall and face leave of 255, neither sum
                               // can exceed a byte.
                               const int rest = std::max(255 - wall - face, 0);
                               p[kWallByte] = uint8_t(wall + p[kWallByte] * rest / 255);
                               p[kFaceByte] = uint8_t(face + p[kFaceByte] * rest / 255);
                           }
                       });
        return;
    }
    ForEachCellRow(glyphs, origin, box, region, count, cells, cellOverlap, margin,
                   [&](const uint8_t* cell, int row, int n, int col) {
                       if (spans) spans->Add(row, col, col + n);
                       uint8_t* p = glyphs.Row(row) + 3 * size_t(col);
                       for (int j = 0; j < n; ++j, cell += 3, p += 3) {
                           if constexpr (kShadow) {
                               if (cell[kShadowByte] > p[kShadowByte])
                                   p[kShadowByte] = cell[kShadowByte];
                           }
                           if constexpr (kGlyph) {
                               // Each byte is replaced on its own, so one pixel can hold the face
                               // of one cell and the wall of the next, with a sum above 255.
                               // ColorizeText allows for that.
                               if (cell[kWallByte]) p[kWallByte] = cell[kWallByte];
                               if (cell[kFaceByte]) p[kFaceByte] = cell[kFaceByte];
                           }
                       }
                   });
}

} // namespace

// Blackens the box first, as MergeGlyphMasks does too, so running one after the other on the same
// layer keeps only the second result. MergeAllMasks lays all three masks in one go.
void MergeShadowMasks(TFastBMP& glyphs, const TTextBox& box, const TSmoothZeichensatz& set,
                      std::string_view text, int32_t cellOverlap, int32_t margin) {
    MergeMasks<true, false>(glyphs, {}, box, WholeBox(box), text.size(), SetCells(set, text),
                            cellOverlap, margin);
}

void MergeGlyphMasks(TFastBMP& glyphs, const TTextBox& box, const TSmoothZeichensatz& set,
                     std::string_view text, int32_t cellOverlap, int32_t margin) {
    MergeMasks<false, true>(glyphs, {}, box, WholeBox(box), text.size(), SetCells(set, text),
                            cellOverlap, margin);
}

void MergeAllMasks(TFastBMP& glyphs, const TTextBox& box, const TSmoothZeichensatz& set,
                   std::string_view text, int32_t cellOverlap, int32_t margin) {
    MergeMasks<true, true>(glyphs, {}, box, WholeBox(box), text.size(), SetCells(set, text),
                           cellOverlap, margin);
}

void MergeAllMasks(TFastBMP& glyphs, TPoint origin, const TTextBox& box, const TRect& region,
                   size_t count, const TCellSource& cells, int32_t cellOverlap, int32_t margin) {
    MergeMasks<true, true>(glyphs, origin, box, region, count, cells, cellOverlap, margin);
}

// Makes the same walk as the merge without asking for pixels, so the parts match only if origin,
// box, region and spacing are the same in both calls. The result has one entry per cell; cells out
// of sight keep a default rectangle.
std::vector<TRect> NeededCellParts(const TFastBMP& glyphs, TPoint origin, const TTextBox& box,
                                   const TRect& region, size_t count, const TCellSource& cells,
                                   int32_t cellOverlap, int32_t margin) {
    std::vector<TRect> parts(count);
    ForEachNeededPart(glyphs.Width(), glyphs.Height(), origin, box, region, count, cells,
                      cellOverlap, margin,
                      [&](size_t i, int64_t, const TRect& needed) { parts[i] = needed; });
    return parts;
}

// The spans must belong to this very layer and be passed again with the next merge, because they
// replace the filling of the whole box.
void MergeAllMasks(TFastBMP& glyphs, TLayerSpans& spans, TPoint origin, const TTextBox& box,
                   const TRect& region, size_t count, const TCellSource& cells, int32_t cellOverlap,
                   int32_t margin) {
    MergeMasks<true, true>(glyphs, origin, box, region, count, cells, cellOverlap, margin, &spans);
}

void DarkenByShadow(TFastBMP& result, const TFastBMP& glyphs, const TClipRange& clip, int x, int y,
                    const TFont3D& font3D, TPoint origin, const TLayerSpans* spans) {
    const Visit v = VisitRange(clip, result, glyphs, x, y, origin);
    if (v.Empty()) return;
    const int keep = 255 - font3D.Shadow().Color(); // 255 - D
    for (int r = v.top; r <= v.bottom; ++r) {
        const Columns cols = RowColumns(v, spans, origin, r);
        if (cols.Empty()) continue;
        const uint8_t* g = glyphs.Row(r - origin.Y) + 3 * size_t(cols.left - origin.X);
        // The sum is formed in 64 bits, as x may be far outside the layer. VisitRange ensures that
        // the row and column reached lie inside it.
        uint8_t* p = result.Row(y + r - origin.Y) + 3 * size_t(int64_t(x) + cols.left - origin.X);
        for (int col = cols.left; col <= cols.right; ++col, g += 3, p += 3) {
            const int s = g[kShadowByte];
            if (s == 0) continue;
            for (int k = 0; k < 3; ++k) {
                const int value = p[k];
                // The general formula gives the same value for s = 255; this branch only saves
                // work. With keep = 127 a value of 200 becomes 200 * 127 / 255 = 99 under full
                // shadow. At s = 128 it becomes (12749 + 25400) / 255 = 149, between the two.
                if (s == 255)
                    p[k] = uint8_t(value * keep / 255);
                else
                    p[k] = uint8_t((value * s * keep / 255 + value * (255 - s)) / 255);
            }
        }
    }
}

void ColorizeText(TFastBMP& result, const TFastBMP& glyphs, const TClipRange& clip, int x, int y,
                  const TFont3D& font3D, TPoint origin, const TLayerSpans* spans) {
    const Visit v = VisitRange(clip, result, glyphs, x, y, origin);
    if (v.Empty()) return;

    const Texture texture(font3D.Bitmap());
    const TRGBValue face0 = TRGBValue::FromResolvedColor(font3D.FrontColor());
    const TRGBValue wall0 = TRGBValue::FromResolvedColor(font3D.Border().Color());
    // A texture takes precedence over a gradient, and the plain front colour is used when neither
    // is active.
    const bool gradient = !texture.Active() && font3D.Gradient().Active();
    const double e = font3D.Border().EffectColor();
    // Only then is the wall derived from the face. With a plain face colour, or with e at 0, it
    // keeps the border's own colour.
    const bool effectWall = (texture.Active() || gradient) && e > 0;

    // A gradient's colour depends on the row (vertical) or the column
    // (horizontal) only: one table entry per row or column of the clip.
    const bool horizontal = font3D.Gradient().Kind() == sfgkHorizontal;
    std::vector<TRGBValue> faceRamp, wallRamp;
    if (gradient) {
        const TRGBValue gb = TRGBValue::FromColor(font3D.Gradient().BeginColor());
        const TRGBValue ge = TRGBValue::FromColor(font3D.Gradient().EndColor());
        // The fraction runs over the clip while the table covers just the visited range, so a
        // layer that holds only part of the box still gets the colours of the whole clip. For a
        // clip of 0 to 10 and a channel going from 0 to 200, row 5 gets 100.
        const int first = horizontal ? clip.Left : clip.Top;
        const int last = horizontal ? clip.Right : clip.Bottom;
        const int from = horizontal ? v.left : v.top;
        const int to = horizontal ? v.right : v.bottom;
        // A single row or column would be 0 / 0: it takes the begin colour.
        const double span = last - first;
        for (int i = from; i <= to; ++i) {
            const double f = span != 0 ? (i - first) / span : 0.0;
            const TRGBValue c{Round(f * (ge.R - gb.R)) + gb.R, Round(f * (ge.G - gb.G)) + gb.G,
                              Round(f * (ge.B - gb.B)) + gb.B};
            faceRamp.push_back(c);
            wallRamp.push_back(effectWall ? EffectWall(c, e) : wall0);
        }
    }

    for (int r = v.top; r <= v.bottom; ++r) {
        const Columns cols = RowColumns(v, spans, origin, r);
        if (cols.Empty()) continue;
        const uint8_t* g = glyphs.Row(r - origin.Y) + 3 * size_t(cols.left - origin.X);
        uint8_t* p = result.Row(y + r - origin.Y) + 3 * size_t(int64_t(x) + cols.left - origin.X);
        for (int col = cols.left; col <= cols.right; ++col, g += 3, p += 3) {
            const int wallCover = g[kWallByte];
            const int faceCover = g[kFaceByte];
            if (wallCover == 0 && faceCover == 0) continue;
            TRGBValue face = face0, wall = wall0;
            if (texture.Active()) {
                // Texture positions count from the box's corner, so the pattern moves with the
                // text and not with the canvas.
                face = texture.At(col, r);
                if (effectWall) wall = EffectWall(face, e);
            } else if (gradient) {
                // Entry 0 belongs to the first visited row or column, not to the first of the
                // clip.
                const size_t i = size_t(horizontal ? col - v.left : r - v.top);
                face = faceRamp[i];
                wall = wallRamp[i];
            }
            // Tested before the wall, so the face wins where merged cells left both bytes at 255.
            if (faceCover == 255) {
                p[0] = uint8_t(face.B);
                p[1] = uint8_t(face.G);
                p[2] = uint8_t(face.R);
            } else if (wallCover == 255) {
                p[0] = uint8_t(wall.B);
                p[1] = uint8_t(wall.G);
                p[2] = uint8_t(wall.R);
            } else {
                // What remains of the background. Face 100 and wall 55 leave 100: a background of
                // 255, a face channel of 0 and a wall channel of 255 give (25500 + 0 + 14025) /
                // 255 = 155. A face of 200 with a wall of 100 from another cell makes t = -45, and
                // Clamp255 then keeps the result within a byte.
                const int t = 255 - faceCover - wallCover;
                p[0] = Clamp255((p[0] * t + faceCover * face.B + wallCover * wall.B) / 255);
                p[1] = Clamp255((p[1] * t + faceCover * face.G + wallCover * wall.G) / 255);
                p[2] = Clamp255((p[2] * t + faceCover * face.R + wallCover * wall.R) / 255);
            }
        }
    }
}

} // namespace plk
