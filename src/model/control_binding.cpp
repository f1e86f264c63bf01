/*
 * Carries a button record into a plain set of control values and back. StateToControls fills the
 * controls from one state's record plus the shared fields of Default, then replaces the texts with
 * the document's full lines; StoreControls runs the same path in reverse. Filling already clamps
 * and trims, so a fill followed by a store can change a record, which is the effect
 * OpenedAsEditorShowsIt reproduces.
 */
#include "control_binding.h"

#include "control_ranges.h"
#include "document_extras.h"

namespace plk {

namespace {

// Leading and trailing characters of codes 0..32 removed.
QString TrimControls(const QString& s) {
    // The range a to b shrinks from both ends: a tab, "Home" and two spaces give "Home". Text of
    // blanks alone brings a up to b and gives an empty string. A no-break space, code 160, stays.
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a).unicode() <= 32)
        ++a;
    while (b > a && s.at(b - 1).unicode() <= 32)
        --b;
    return s.mid(a, b - a);
}

} // namespace

TEditorControls WriteLayoutToControls(const TButtonLayout& layoutRef,
                                      const TButtonLayout& defaultRef) {
    // Copies first: filling a control may store the controls into either record.
    const TButtonLayout L = layoutRef;
    const TButtonLayout D = defaultRef;
    TEditorControls c;
    // A value out of range is not kept for the way back: a font size of 60 shows as 46, and the
    // next store writes 46.
    c.FontSizeValue = ranges::FontSize.Clamp(L.Text1Effect.FontSize);
    c.Text1 = L.Text1.ToQString();
    c.Text2 = TrimControls(L.Text2.ToQString());
    c.FontTop = ranges::Text1Position.Clamp(L.Text1Top);
    c.FontLeft = ranges::Text1Position.Clamp(L.Text1Left);
    c.FontTop2 = ranges::Text2Position.Clamp(L.Text2Top);
    c.FontLeft2 = ranges::Text2Position.Clamp(L.Text2Left);
    c.FontSizeValue2 = ranges::FontSize.Clamp(L.Text2Effect.FontSize);
    // A stored shape of 7 is in no list entry and becomes -1, which a later store writes into both
    // the record and Default.
    c.ShapeValue = ranges::ListIndex(D.Shape, ranges::kShapeItems);
    c.btnWidth = ranges::ButtonSize.Clamp(D.Width);
    c.btnHeight = ranges::ButtonSize.Clamp(D.Height);
    c.RoundedValue = ranges::Rounded.Clamp(D.RoundedValue);
    c.TransparentColor = L.TransparentColor;
    c.Fill1 = L.BackgroundColor;
    c.GradientDirection = ranges::ListIndex(L.GradientType, ranges::kGradientTypeItems);
    c.Fill2 = L.GradientColor;
    c.UseShadowValue = L.UseShadow;
    c.ShadowColor = L.ShadowColor;
    c.ShadowOffsetValue = ranges::ShadowOffset.Clamp(L.ShadowOffset);
    c.UseOutline = L.UseOutline;
    c.OutlineWidth = ranges::OutlineWidth.Clamp(L.OutlineWidth);
    c.OutlineColor = L.OutlineColor;
    c.ImageTop = ranges::ImagePosition.Clamp(L.ImageX);
    c.ImageLeft = ranges::ImagePosition.Clamp(L.ImageY);
    c.Label26 = L.ImageFile.ToQString();
    return c;
}

TButtonLayout ReadLayoutFromControls(TButtonLayout r, const TEditorControls& c,
                                     TButtonLayout& defaultLayout) {
    r.Text1Effect.FontSize = c.FontSizeValue;
    r.Text1.Assign(c.Text1.left(ranges::kTextLength));
    r.Text2.Assign(TrimControls(c.Text2).left(ranges::kTextLength));
    r.Text1Top = c.FontTop;
    r.Text1Left = c.FontLeft;
    r.Text2Top = c.FontTop2;
    r.Text2Left = c.FontLeft2;
    r.Shape = c.ShapeValue;
    r.Width = c.btnWidth;
    r.Height = c.btnHeight;
    r.TransparentColor = c.TransparentColor;
    r.BackgroundColor = c.Fill1;
    r.GradientType = c.GradientDirection;
    r.GradientColor = c.Fill2;
    r.UseShadow = c.UseShadowValue;
    r.ShadowColor = c.ShadowColor;
    r.ShadowOffset = c.ShadowOffsetValue;
    r.Text2Effect.FontSize = c.FontSizeValue2;
    r.RoundedValue = c.RoundedValue;
    r.UseOutline = c.UseOutline;
    r.OutlineWidth = c.OutlineWidth;
    r.OutlineColor = c.OutlineColor;
    r.ImageX = c.ImageTop;
    r.ImageY = c.ImageLeft;
    r.ImageFile.Assign(c.Label26.left(ranges::kFileNameLength));

    // Only the stored record and Default receive these four values; storing Over leaves Down's own
    // copies as they were.
    defaultLayout.RoundedValue = c.RoundedValue;
    defaultLayout.Shape = c.ShapeValue;
    defaultLayout.Width = c.btnWidth;
    defaultLayout.Height = c.btnHeight;
    return r;
}

TEditorControls StateToControls(const TLayoutSet& layouts, int state) {
    TEditorControls c = WriteLayoutToControls(layouts.ForState(state), layouts.Default);
    c.Text1 = LineText(layouts, state, 1);
    c.Text2 = TrimControls(LineText(layouts, state, 2));
    return c;
}

void StoreControls(TLayoutSet& layouts, int state, const TEditorControls& c) {
    // For bstDefault the target and layouts.Default are one object. That works because the
    // function edits its own copy: its writes to Default are then overwritten by a result holding
    // the same four values.
    layouts.ForState(state) = ReadLayoutFromControls(layouts.ForState(state), c, layouts.Default);
    // The texts go in after the record is assigned, as the assignment would otherwise overwrite
    // whatever SetLineText puts into it.
    SetLineText(layouts, state, 1, c.Text1);
    SetLineText(layouts, state, 2, TrimControls(c.Text2));
}

TLayoutSet OpenedAsEditorShowsIt(const TLayoutSet& layouts) {
    TLayoutSet s = layouts;
    // The controls are a finished copy before the store changes s, so reading and writing the same
    // set does not clash.
    StoreControls(s, bstDefault, StateToControls(s, bstDefault));
    return s;
}

} // namespace plk
