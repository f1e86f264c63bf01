#include "glyph_effects.h"

#include "coverage_stamp.h"
#include "fast_bmp.h"
#include "platform/ansi_text.h"
#include "platform/muldiv.h"
#include "platform/tbitmap.h"
#include "stamp_pattern.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace plk {

namespace {

enum Channel { kBlue = 0, kGreen = 1, kRed = 2 };

double TanDeg(int degrees) {
    return std::tan(degrees * std::numbers::pi / 180.0);
}

double BoundedEffect(double v) {
    if (std::isnan(v)) return 0;
    return std::clamp(v, -GlyphLimits::kMaxEffectLength, GlyphLimits::kMaxEffectLength);
}

int BoundedCellSide(double v) {
    return std::clamp(Trunc(std::min(v, double(GlyphLimits::kMaxCellSide))), 1,
                      GlyphLimits::kMaxCellSide);
}

// The canvas measures of a font: "X" cell height and a string's advance.
struct Measure {
    mutable TBitmap bitmap;
    explicit Measure(const TFont& f) { bitmap.Canvas().Font = f; }
    int XHeight() const { return bitmap.Canvas().TextHeight(QStringLiteral("X")); }
    int Width(const QString& s) const { return bitmap.Canvas().TextWidth(s); }
};

// The working font at its own size: all properties of the set's font, its
// size set again from the point size when that is at least 1, else from the
// pixel height.
TFont WorkingFontOf(const TFont& font) {
    TFont f = font;
    if (font.Size() >= 1)
        f.SetSize(font.Size());
    else
        f.SetHeight(font.Height());
    return f;
}

TFont ScaledFontOf(const TFont& working, int factor) {
    TFont f = working;
    if (working.Size() >= 1)
        f.SetSize(working.Size() * factor);
    else
        f.SetHeight(working.Height() * factor);
    return f;
}

int LowerOversampling(int f) {
    return f == 16 ? 8 : f == 8 ? 4 : 1;
}

// Where the face (or, lowered, the cut) goes so that relief and shadow,
// which fall in the view direction, stay inside the cell.
TPoint BasePosition(int angle, TPoint relief, TPoint shadow) {
    const int backX = -relief.X - shadow.X;
    const int backY = -relief.Y - shadow.Y;
    if (angle >= 90 && angle <= 180) return {0, 0};
    if (angle < 90) return {0, backY};
    if (angle <= 270) return {backX, 0};
    return {backX, backY};
}

// Visits the copies 0..total-1 of a chain or smear; when more than `limit`
// are asked for, only evenly spread ones (first and last included).
// Only copies from..to-1 are visited (the thinning stays that of the whole run).
template <typename Visit>
void ForEachCopy(int64_t total, int64_t limit, int64_t from, int64_t to, Visit visit) {
    const int64_t step = total > limit ? (total - 2) / (limit - 1) + 1 : 1;
    for (int64_t t = std::max<int64_t>(from, 0); t < std::min(to, total); ++t)
        visit(t, t % step == 0 || t == total - 1);
}
template <typename Visit> void ForEachCopy(int64_t total, int64_t limit, Visit visit) {
    ForEachCopy(total, limit, 0, total, visit);
}

// The diffuse shadow's rings, outermost (faintest) first: level, radius.
struct Ring {
    uint8_t level;
    int radius;
};
std::array<Ring, 8> DiffuseRings(int scaledXHeight) {
    std::array<Ring, 8> rings{};
    for (int i = -7; i <= 0; ++i)
        rings[size_t(i + 7)] = {uint8_t((i + 8) * 25), Round(scaledXHeight * (-i / 7.0) * 0.05)};
    return rings;
}

// A ring copy's displacement: the axis neighbours are pushed out by 1.41 so
// that all eight neighbours lie about as far from the centre.
TPoint RingOffset(int radius, int j, int k) {
    const double weight = std::abs(j) + std::abs(k) == 1 ? 1.41 : 1.0;
    return {Round(radius * j * weight), Round(radius * k * weight)};
}

class GlyphPainter {
public:
    // Paints the part `area` (finished cell pixels) of the cell: every pixel
    // in it comes out as in a painting of the whole cell, as each copy only
    // blends into the pixels beneath it.
    // `workBlack`: the work bitmap's pixels are all black already.
    GlyphPainter(const GlyphPlan& plan, const TFont3D& font3D, uint8_t ch, const TRect& area,
                 TFastBMP& work, bool workBlack)
        : plan_(plan), font3D_(font3D), origin_{int(area.Left) * plan.Oversampling,
                                                int(area.Top) * plan.Oversampling},
          work_(work) {
        const int w = int(area.Width()) * plan.Oversampling;
        const int h = int(area.Height()) * plan.Oversampling;
        if (workBlack)
            work_.ResetFromBlack(w, h);
        else
            work_.Reset(w, h);
        extents_.resize(size_t(work_.Height()));
        const QString text =
            plan.Shaped ? QString()
                        : AnsiToQString(std::string_view(reinterpret_cast<const char*>(&ch), 1));
        glyph_ = plan.Shaped ? CoverageStamp::CaptureGlyph(*plan.Shaped)
                             : CoverageStamp::Capture(plan.ScaledFont, text);
        if (plan.ScaledFont.Underline()) {
            const QString spaces = QStringLiteral("     ");
            const Measure m(plan.ScaledFont);
            spaces_ = CoverageStamp::Capture(plan.ScaledFont, spaces);
            spacesBefore_ = Round(0.8 * m.Width(spaces));
            spacesAfter_ =
                plan.Shaped ? Round(0.8 * plan.Shaped->Advance) : Round(0.8 * m.Width(text));
        }
        // Thinning depends on the whole cell, not on the part painted, so
        // that every part agrees with the whole.
        const int64_t cellPixels =
            int64_t(plan.CellWidth) * plan.Oversampling * plan.CellHeight * plan.Oversampling;
        const int64_t copyArea =
            std::max<int64_t>(1, std::min(glyph_.Area() + spaces_.Area(), cellPixels));
        const bool large =
            int64_t(plan.CellWidth) * plan.CellHeight > GlyphLimits::kLargeCellPixels;
        const int64_t copies = large ? GlyphLimits::kMaxCopiesLargeCell : GlyphLimits::kMaxCopies;
        copyLimit_ = std::max<int64_t>(
            2, std::min(std::min(GlyphLimits::kMaxCopyWork / copyArea, copies) / CopyRuns(),
                        GlyphLimits::kMaxCopiesPerRun));
    }

    TFastBMP& Render() {
        switch (font3D_.Site()) {
        case sfpLowered:
            DrawLowered();
            break;
        case sfpRaised:
            DrawRaised();
            break;
        default:
            DrawFlying();
            break;
        }
        Flush();
        if (font3D_.Site() == sfpLowered)
            glyph_.AndInto(work_, plan_.Base.X - origin_.X, plan_.Base.Y - origin_.Y);
        return work_;
    }

private:
    // Chains and smears that may need thinning to stay within the work bound.
    int64_t CopyRuns() const {
        if (font3D_.Site() == sfpRaised && font3D_.Shadow().Style() == sfssDiffuse) return 1 + 72;
        return 2;
    }

    // Copies in one channel and level are gathered and drawn as one batch.
    void DrawGlyphAt(int x, int y, Channel channel, uint8_t level) {
        if (!pending_.empty() && (channel != pendingChannel_ || level != pendingLevel_)) Flush();
        pendingChannel_ = channel;
        pendingLevel_ = level;
        AddCopy(x - origin_.X, y - origin_.Y, Rect(0, 0, work_.Width(), work_.Height()), pending_);
    }

    // The placements of one copy at (x, y) of the work bitmap, unless it
    // falls outside `within` (where it would draw nothing).
    void AddCopy(int x, int y, const TRect& within,
                 std::vector<CoverageStamp::Placement>& into) const {
        if (spaces_.Empty() && !Touches(x, y, within)) return;
        into.push_back({&glyph_, x, y});
        if (!spaces_.Empty()) {
            // Only the underline of the spaces shows: it runs on across the
            // overlapping cells of the neighbouring characters.
            into.push_back({&spaces_, x - spacesBefore_, y});
            into.push_back({&spaces_, x + spacesAfter_, y});
        }
    }

    // Whether the glyph drawn at (x, y) of the work bitmap reaches `within`.
    bool Touches(int64_t x, int64_t y, const TRect& within) const {
        const TRect b = glyph_.Bounds();
        return x + b.Right > within.Left && x + b.Left < within.Right &&
               y + b.Bottom > within.Top && y + b.Top < within.Bottom;
    }

    // The copies t of a smear (at v = (m - t) / m of the shadow offset,
    // moved by `at`, in work pixels) that may reach the work bitmap: the
    // position moves steadily with t, so they form one range, widened by a
    // copy either way for rounding. All copies when the underline's spaces
    // are drawn too.
    std::pair<int64_t, int64_t> SmearRange(int m, TPoint at) const {
        const int64_t total = int64_t(m) + 1;
        if (!spaces_.Empty() || m == 0) return {0, total};
        double lo = 0, hi = double(m);
        const TRect b = glyph_.Bounds();
        const auto within = [&](double s, double c, double from, double to) {
            // Keep t where s (m - t) / m + c lies in (from, to).
            if (s == 0) {
                if (!(c > from && c < to)) hi = -1;
                return;
            }
            const double t1 = m - m * (from - c) / s, t2 = m - m * (to - c) / s;
            lo = std::max(lo, std::min(t1, t2));
            hi = std::min(hi, std::max(t1, t2));
        };
        within(plan_.Shadow.X, at.X - origin_.X, -double(b.Right) - 1,
               work_.Width() - b.Left + 1.0);
        within(plan_.Shadow.Y, at.Y - origin_.Y, -double(b.Bottom) - 1,
               work_.Height() - b.Top + 1.0);
        if (hi < lo) return {0, 0};
        return {std::max<int64_t>(0, int64_t(std::floor(lo)) - 1),
                std::min<int64_t>(total, int64_t(std::ceil(hi)) + 2)};
    }

    void Flush() {
        CoverageStamp::DrawBatch(work_, pending_, pendingChannel_, pendingLevel_, &extents_);
        pending_.clear();
    }

public:
    // Per row of the work bitmap, the columns any copy may have changed.
    const std::vector<CoverageStamp::RowExtent>& Extents() const { return extents_; }

private:
    // Green copies from the base to about the end of the relief vector.
    void DrawReliefChain() {
        const double length = plan_.Oversampling * plan_.BorderHeight;
        if (!(length > 0.001)) return;
        const int n = Round(length);
        const double dx = plan_.Relief.X / length, dy = plan_.Relief.Y / length;
        double x = plan_.Base.X, y = plan_.Base.Y;
        ForEachCopy(int64_t(n) + 1, copyLimit_, [&](int64_t, bool draw) {
            if (draw) DrawGlyphAt(Round(x), Round(y), kGreen, 255);
            x += dx;
            y += dy;
        });
    }

    void DrawFace(TPoint at) { DrawGlyphAt(at.X, at.Y, kRed, 255); }

    TPoint ReliefEnd() const {
        return {plan_.Base.X + plan_.Relief.X, plan_.Base.Y + plan_.Relief.Y};
    }

    void DrawFlying() {
        const TPoint centre{ReliefEnd().X + plan_.Shadow.X, ReliefEnd().Y + plan_.Shadow.Y};
        if (font3D_.Shadow().Style() == sfssDiffuse) {
            for (const Ring& ring : DiffuseRings(plan_.ScaledXHeight))
                for (int j = -1; j <= 1; ++j)
                    for (int k = -1; k <= 1; ++k) {
                        const TPoint d = RingOffset(ring.radius, j, k);
                        DrawGlyphAt(centre.X + d.X, centre.Y + d.Y, kBlue, ring.level);
                    }
        } else if (font3D_.Shadow().Style() == sfssSharp) {
            DrawGlyphAt(centre.X, centre.Y, kBlue, 255);
        }
        DrawReliefChain();
        DrawFace(plan_.Base);
    }

    // The shadow smeared from its far end back to the end of the relief:
    // copies at v = 1 .. 0 of the shadow offset, each moved by `extra`.
    void DrawSmear(int m, TPoint extra, uint8_t level) {
        const TPoint end = ReliefEnd();
        const TPoint at{end.X + extra.X, end.Y + extra.Y};
        const auto [from, to] = SmearRange(m, at);
        ForEachCopy(int64_t(m) + 1, copyLimit_, from, to, [&](int64_t t, bool draw) {
            if (!draw) return;
            const int l = int(t) - m;
            const double v = m == 0 ? 1.0 : -double(l) / m;
            DrawGlyphAt(Round(plan_.Shadow.X * v) + end.X + extra.X,
                        Round(plan_.Shadow.Y * v) + end.Y + extra.Y, kBlue, level);
        });
    }

    // The diffuse rings of smears: each ring lays the smear at its nine
    // offsets. The smear is the same path of the same letter every time, so
    // what it leaves is worked out once and laid down at all 72 offsets.
    void DrawDiffuseSmears(int m) {
        const std::array<Ring, 8> rings = DiffuseRings(plan_.ScaledXHeight);
        std::array<std::vector<TPoint>, 8> offsets;
        TPoint low{0, 0}, high{0, 0};
        for (size_t i = 0; i < rings.size(); ++i)
            for (int j = -1; j <= 1; ++j)
                for (int kk = -1; kk <= 1; ++kk) {
                    const TPoint d = RingOffset(rings[i].radius, j, kk);
                    offsets[i].push_back(d);
                    low = {std::min(low.X, d.X), std::min(low.Y, d.Y)};
                    high = {std::max(high.X, d.X), std::max(high.Y, d.Y)};
                }
        // The work bitmap moved back by every offset.
        const TRect region = Rect(-high.X, -high.Y, work_.Width() - low.X, work_.Height() - low.Y);
        std::vector<CoverageStamp::Placement> smear;
        const TPoint end = ReliefEnd();
        ForEachCopy(int64_t(m) + 1, copyLimit_, [&](int64_t t, bool draw) {
            if (!draw) return;
            const int l = int(t) - m;
            const double v = m == 0 ? 1.0 : -double(l) / m;
            AddCopy(Round(plan_.Shadow.X * v) + end.X - origin_.X,
                    Round(plan_.Shadow.Y * v) + end.Y - origin_.Y, region, smear);
        });
        const StampPattern pattern = StampPattern::Of(smear, region);
        if (!pattern.Ready()) {
            for (size_t i = 0; i < rings.size(); ++i)
                for (const TPoint& d : offsets[i])
                    DrawSmear(m, d, rings[i].level);
            return;
        }
        Flush();
        std::vector<StampPattern::Layer> layers;
        for (size_t i = 0; i < rings.size(); ++i)
            layers.push_back({offsets[i], rings[i].level});
        pattern.Draw(work_, layers, kBlue, &extents_);
    }

    void DrawRaised() {
        const TPoint s = plan_.Shadow;
        int k = std::abs(s.X) > std::abs(s.Y) ? s.X : s.Y;
        if (font3D_.Shadow().Style() == sfssSharp) {
            DrawSmear(std::abs(k), {0, 0}, 255);
        } else if (font3D_.Shadow().Style() == sfssDiffuse) {
            k /= plan_.Oversampling;
            DrawDiffuseSmears(std::abs(k));
        }
        DrawReliefChain();
        DrawFace(plan_.Base);
    }

    void DrawLowered() {
        DrawReliefChain();
        DrawFace(ReliefEnd());
    }

    const GlyphPlan& plan_;
    const TFont3D& font3D_;
    TPoint origin_; // of the painted part, in oversampled cell pixels
    TFastBMP& work_;
    std::vector<CoverageStamp::Placement> pending_;
    std::vector<CoverageStamp::RowExtent> extents_;
    Channel pendingChannel_ = kRed;
    uint8_t pendingLevel_ = 0;
    CoverageStamp glyph_;
    CoverageStamp spaces_;
    int spacesBefore_ = 0;
    int spacesAfter_ = 0;
    int64_t copyLimit_ = 2;
};

} // namespace

TPoint DirectionVector(int a, int m) {
    if (a <= 45) return {Round(TanDeg(a) * m), -m};
    if (a <= 89) return {m, -Round(TanDeg(90 - a) * m)};
    if (a <= 135) return {m, Round(TanDeg(a - 90) * m)};
    if (a <= 180) return {Round(TanDeg(180 - a) * m), m};
    if (a <= 225) return {-Round(TanDeg(a - 180) * m), m};
    if (a <= 270) return {-m, Round(TanDeg(270 - a) * m)};
    if (a <= 314) return {-m, -Round(TanDeg(a - 270) * m)};
    return {-Round(TanDeg(360 - a) * m), -m};
}

namespace {

// The places (oversampled pixels, relative to the cell) where copies of the
// letter land and stay visible: the face, the ends of the wall chain and of
// the shadow. A lowered text keeps only what lies inside the letter at the
// base, so only the base counts there. The diffuse rings' spread around the
// shadow is room of its own (ShadowExtent).
struct Reach {
    TPoint low, high;
    void Add(TPoint at) {
        low = {std::min(low.X, at.X), std::min(low.Y, at.Y)};
        high = {std::max(high.X, at.X), std::max(high.Y, at.Y)};
    }
};

Reach ReachOf(const GlyphPlan& p, const TFont3D& font3D) {
    Reach r{p.Base, p.Base};
    if (font3D.Site() == sfpLowered) return r;
    const TPoint reliefEnd{p.Base.X + p.Relief.X, p.Base.Y + p.Relief.Y};
    const bool chain = p.Oversampling * p.BorderHeight > 0.001;
    const bool shadow =
        font3D.Shadow().Style() == sfssSharp || font3D.Shadow().Style() == sfssDiffuse;
    // A raised shadow is smeared from the end of the relief to its far end.
    if (chain || (shadow && font3D.Site() == sfpRaised)) r.Add(reliefEnd);
    if (shadow) r.Add({reliefEnd.X + p.Shadow.X, reliefEnd.Y + p.Shadow.Y});
    return r;
}

int CeilDiv(int64_t a, int b) {
    return int(a <= 0 ? 0 : (a + b - 1) / b);
}

// Offsets, base, cell size and overlap for the plan's oversampling factor.
// The cell holds the letter plus |Altitude| + |Border.Height| + 2 pixels;
// where the copies actually drawn reach further (a raised shadow runs two
// wall heights from the face, a lowered letter is cut at two wall heights
// from the edge, a shadow or wall may point against the view direction),
// the cell grows by what they need and the base moves away from the top
// and left edges. The advance (CellWidth - Overlap) stays the letter's.
void FitCell(GlyphPlan& p, const TFont3D& font3D) {
    const int f = p.Oversampling;
    // A flying text's shadow lies Altitude beyond the relief; raised and
    // lowered texts take the wall height for it, so the shadow meets the wall.
    // A site value no enumerator names is drawn as flying, like the painter does.
    const bool flying = font3D.Site() != sfpRaised && font3D.Site() != sfpLowered;
    const double shadowLength = flying ? p.Altitude : p.BorderHeight;
    p.Shadow = DirectionVector(p.Angle, Round(f * shadowLength));
    p.Relief = DirectionVector(p.Angle, Round(f * p.BorderHeight));
    p.Base = BasePosition(p.Angle, p.Relief, p.Shadow);

    const double alt = std::abs(p.Altitude), border = std::abs(p.BorderHeight);
    const double hX = p.XHeight;
    const double usualWidth = Trunc(p.Advance + alt + border + 2 + p.ShadowExtent + p.ItalicExtra);
    const double usualHeight = Trunc(hX + alt + border + 2 + p.ShadowExtent);
    const Reach reach = ReachOf(p, font3D);
    const int left = CeilDiv(-int64_t(reach.low.X), f);
    const int top = CeilDiv(-int64_t(reach.low.Y), f);
    // As in the usual cell, 2 spare pixels past the furthest copy take
    // what the letter's ink overhangs its advance and cell height.
    double width = std::max(usualWidth, p.Advance + p.ShadowExtent + p.ItalicExtra + 2.0 +
                                            CeilDiv(int64_t(reach.high.X) + left * f, f));
    double height = std::max(usualHeight, hX + p.ShadowExtent + 2.0 +
                                              CeilDiv(int64_t(reach.high.Y) + top * f, f));
    if (width > GlyphLimits::kMaxCellSide || height > GlyphLimits::kMaxCellSide) {
        // Effect lengths near their bound: a cell that held everything would
        // exceed the largest cell, so the usual cell is drawn (cut at the
        // largest size), as bounded as before.
        width = usualWidth;
        height = usualHeight;
    } else {
        p.Base = {p.Base.X + left * f, p.Base.Y + top * f};
    }
    p.CellWidth = BoundedCellSide(width);
    p.CellHeight = BoundedCellSide(height);
    p.Overlap = Trunc(alt + border + p.ShadowExtent + p.ItalicExtra) +
                int(std::min(width - usualWidth, double(GlyphLimits::kMaxCellSide)));
}

// The effect's extents and the oversampling of a glyph whose working font,
// x-height and advance are planned: the factor falls (16, 8, 4, 1) until
// the working bitmap fits.
void PlanEffects(GlyphPlan& p, const TFont3D& font3D) {
    const double hX = p.XHeight;
    if (font3D.Antialiasing()) p.Oversampling = hX > 50 ? 4 : hX > 12 ? 8 : 16;
    p.Altitude = BoundedEffect(font3D.Altitude());
    p.BorderHeight = BoundedEffect(font3D.Border().Height());
    p.ShadowExtent = font3D.Shadow().Style() == sfssDiffuse ? Round(hX * 0.05) : 0;
    p.ItalicExtra = p.WorkingFont.Italic() ? Round(hX * 0.1) : 0;
    FitCell(p, font3D);
    while (p.Oversampling > 1 &&
           int64_t(p.CellWidth) * p.Oversampling * p.CellHeight * p.Oversampling >
               GlyphLimits::kMaxWorkPixels) {
        p.Oversampling = LowerOversampling(p.Oversampling);
        FitCell(p, font3D);
    }
    const int f = p.Oversampling;
    p.ScaledFont = ScaledFontOf(p.WorkingFont, f);
    p.ScaledXHeight = f == 1 ? p.XHeight : Measure(p.ScaledFont).XHeight();
}

} // namespace

GlyphPlan PlanGlyph(const TFont& font, const TFont3D& font3D, uint8_t ch) {
    GlyphPlan p;
    p.Angle = font3D.ViewDirection() % 360;
    p.WorkingFont = WorkingFontOf(font);
    p.XHeight = Measure(p.WorkingFont).XHeight();
    if (p.XHeight > GlyphLimits::kMaxXHeight) {
        p.WorkingFont.SetHeight(GlyphLimits::kMaxXHeight);
        p.XHeight = Measure(p.WorkingFont).XHeight();
    }
    const QString text = AnsiToQString(std::string_view(reinterpret_cast<const char*>(&ch), 1));
    p.Advance = Measure(p.WorkingFont).Width(text);

    PlanEffects(p, font3D);
    return p;
}

GlyphPlan PlanShapedGlyph(const TFont& font, const TFont3D& font3D, const QRawFont& face,
                          quint32 index, double advance, int yOffset) {
    GlyphPlan p;
    p.Angle = font3D.ViewDirection() % 360;
    p.WorkingFont = WorkingFontOf(font);
    p.XHeight = Measure(p.WorkingFont).XHeight();
    const int linePixels = font.PixelSize(); // the size the line was shaped at
    if (p.XHeight > GlyphLimits::kMaxXHeight) {
        p.WorkingFont.SetHeight(GlyphLimits::kMaxXHeight);
        p.XHeight = Measure(p.WorkingFont).XHeight();
    }
    // The face follows the line font when a cell that tall was refitted.
    const double ratio = double(p.WorkingFont.PixelSize()) / std::max(linePixels, 1);
    QRawFont working = face;
    if (ratio != 1.0) working.setPixelSize(face.pixelSize() * ratio);
    const double glyphAdvance = advance * ratio;
    const QRectF ink = working.isValid() ? working.boundingRect(index) : QRectF();
    p.LeftExtent = ink.isEmpty() ? 0 : std::max(0, int(std::ceil(-ink.left())));
    const int inkRight = ink.isEmpty() ? 0 : int(std::ceil(ink.right()));
    p.Advance = p.LeftExtent + std::max(Round(glyphAdvance), inkRight);

    PlanEffects(p, font3D);
    const int f = p.Oversampling;

    auto drawing = std::make_shared<CoverageStamp::GlyphDrawing>();
    drawing->Font = working;
    if (f != 1) drawing->Font.setPixelSize(working.pixelSize() * f);
    drawing->Index = index;
    // On the line font's baseline, as the text output puts a character's.
    const int ascent = QFontMetrics(p.ScaledFont.ToQFont()).ascent();
    drawing->Origin = QPointF(double(p.LeftExtent) * f, double(ascent) + double(yOffset) * f);
    drawing->Advance = glyphAdvance * f;
    drawing->Smooth = p.ScaledFont.Smoothing;
    drawing->Underline = p.ScaledFont.Underline();
    drawing->StrikeOut = p.ScaledFont.StrikeOut();
    p.Shaped = std::move(drawing);
    return p;
}

namespace {

// Makes `cell` an all-black Width x Height cell, reusing its buffer: only
// the spans of what it held before can be non-black.
void BlackenCell(GlyphCell& cell, int width, int height) {
    const size_t oldRow = 3 * size_t(std::max(cell.Width, 0));
    if (cell.Spans.size() == size_t(std::max(cell.Height, 0)) &&
        cell.Data.size() == oldRow * cell.Spans.size()) {
        for (size_t y = 0; y < cell.Spans.size(); ++y) {
            const GlyphCell::RowSpan& s = cell.Spans[y];
            std::fill_n(cell.Data.data() + oldRow * y + 3 * size_t(s.First),
                        3 * size_t(std::max(s.End - s.First, 0)), uint8_t(0));
        }
    } else {
        std::fill(cell.Data.begin(), cell.Data.end(), uint8_t(0));
    }
    cell.Width = width;
    cell.Height = height;
    cell.Data.resize(3 * size_t(width) * size_t(height));
    cell.Spans.assign(size_t(height), {});
}

// Scratch bitmaps above this size are given back after use (after the
// outermost GlyphScratchHold of the thread, when there is one).
constexpr int64_t kKeptScratchBytes = int64_t(16) << 20;

// The oversampled bitmap and its reduction, kept per thread between
// renderings: a string lays dozens of cells in a row, and fresh megabytes
// cost a page fault every few kilobytes.
struct GlyphScratch {
    TFastBMP Work{0, 0};
    TFastBMP Reduced{0, 0};
    // Work is all black: its painter cleared what it painted. A large cell
    // of a small letter on long walls is mostly black, and clearing it
    // whole for every rendering costs more than painting it.
    bool WorkBlack = false;
    int Holds = 0;
    void ReleaseLarge() {
        for (TFastBMP* b : {&Work, &Reduced})
            if (int64_t(b->TotalSize()) > kKeptScratchBytes) b->Release();
    }
};
GlyphScratch& ThreadGlyphScratch() {
    thread_local GlyphScratch scratch;
    return scratch;
}

} // namespace

GlyphScratchHold::GlyphScratchHold() {
    ++ThreadGlyphScratch().Holds;
}
GlyphScratchHold::~GlyphScratchHold() {
    GlyphScratch& scratch = ThreadGlyphScratch();
    if (--scratch.Holds == 0) scratch.ReleaseLarge();
}

void RenderGlyphCellPart(const GlyphPlan& plan, const TFont3D& font3D, uint8_t ch,
                         const TRect& part, GlyphCell& cell) {
    const TRect area = Rect(
        std::clamp(part.Left, 0, plan.CellWidth), std::clamp(part.Top, 0, plan.CellHeight),
        std::clamp(part.Right, 0, plan.CellWidth), std::clamp(part.Bottom, 0, plan.CellHeight));
    int width = int(std::max<int64_t>(area.Width(), 0));
    int height = int(std::max<int64_t>(area.Height(), 0));
    if (width == 0 || height == 0) width = height = 0;
    BlackenCell(cell, width, height);
    cell.Overlap = plan.Overlap;
    if (width == 0) return;

    GlyphScratch& scratch = ThreadGlyphScratch();
    GlyphPainter painter(plan, font3D, ch, area, scratch.Work, scratch.WorkBlack);
    scratch.WorkBlack = false;
    TFastBMP& work = painter.Render();

    // Without oversampling the reduction is a plain copy: take the rows as they are.
    if (plan.Oversampling > 1) {
        scratch.Reduced.Reset(width, height);
        work.ShrinkInto(scratch.Reduced, width, height, plan.Oversampling);
    }
    const TFastBMP& source = plan.Oversampling > 1 ? scratch.Reduced : work;
    const size_t rowBytes = 3 * size_t(width);
    // A finished row can be non-black only below the oversampled rows'
    // changed columns; only those are copied (the rest is black already).
    const int f = plan.Oversampling;
    const std::vector<CoverageStamp::RowExtent>& extents = painter.Extents();
    for (int y = 0; y < height; ++y) {
        CoverageStamp::RowExtent e;
        for (int k = 0; k < f; ++k) {
            const CoverageStamp::RowExtent& w = extents[size_t(y) * size_t(f) + size_t(k)];
            if (w.first < w.end) e.Add(w.first / f, std::min((w.end + f - 1) / f, width));
        }
        GlyphCell::RowSpan& span = cell.Spans[size_t(y)];
        if (e.first < e.end) span = {e.first, e.end};
        std::copy_n(source.Row(y) + 3 * size_t(span.First), 3 * size_t(span.End - span.First),
                    cell.Data.data() + rowBytes * size_t(y) + 3 * size_t(span.First));
    }
    // Every pixel the painting changed lies within the extents.
    for (int y = 0; y < work.Height(); ++y) {
        const CoverageStamp::RowExtent& e = extents[size_t(y)];
        if (e.first < e.end)
            std::fill_n(work.Row(y) + 3 * size_t(e.first), 3 * size_t(e.end - e.first), uint8_t(0));
    }
    scratch.WorkBlack = true;
    if (scratch.Holds == 0) scratch.ReleaseLarge();
}

GlyphCell RenderGlyphCellPart(const GlyphPlan& plan, const TFont3D& font3D, uint8_t ch,
                              const TRect& part) {
    GlyphCell cell;
    RenderGlyphCellPart(plan, font3D, ch, part, cell);
    return cell;
}

GlyphCell RenderGlyphCell(const TFont& font, const TFont3D& font3D, uint8_t ch) {
    const GlyphPlan plan = PlanGlyph(font, font3D, ch);
    GlyphCell cell =
        RenderGlyphCellPart(plan, font3D, ch, Rect(0, 0, plan.CellWidth, plan.CellHeight));
    cell.Spans.clear(); // a kept cell is laid row by row whole
    return cell;
}

} // namespace plk
