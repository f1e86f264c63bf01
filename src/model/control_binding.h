#pragma once
// What the main window's option-bar controls do to a record: the values a
// record shows in them (WriteLayoutToControls) and the record stored back
// from them (ReadLayoutFromControls). The editor uses real widgets; this is
// the same mapping without them, for the command-line tool and for checking
// the editor against. Rules, control by control:
//
//  - Spin edits bring a value into their range (control_ranges.h):
//    FontSizeValue, FontSizeValue2 (both FontSize) 6..46; FontTop, FontLeft
//    (Text1Top, Text1Left) -10..300; FontTop2, FontLeft2 0..300; btnWidth,
//    btnHeight 10..900; RoundedValue 0..100; ShadowOffsetValue 1..10;
//    OutlineWidth 1..10; ImageTop (ImageX) and ImageLeft (ImageY) -20..1000.
//  - Drop-down lists hold an item index: ShapeValue 0..2 (Shape),
//    GradientDirection 0..13 (GradientType); any other value leaves the list
//    with no selection, which reads back as -1.
//  - Edits: Text1 shows the stored text and stores it cut to 75 characters,
//    blanks kept; Text2 shows the text with its leading and trailing
//    characters of codes 0..32 removed and stores it trimmed the same way and
//    cut to 75 characters. A record holds Windows-1252 text, one byte per
//    character; the document-level pair below keeps text in any language
//    (LineText, SetLineText) and cuts it at 75 characters (code points).
//  - The picture label Label26 shows ImageFile; it is stored cut to 255.
//  - Check boxes (UseShadowValue, UseOutline) store 0 or 1 for any stored byte
//    (non-zero reads as checked).
//  - Colour boxes (TransparentColor, Fill1, Fill2, ShadowColor, OutlineColor)
//    keep any value as it stands, special and system colours included.
//  - Shape, Width, Height and RoundedValue are shared by the three states:
//    their controls always show DefaultLayout's values, whatever record is
//    written, and every store writes them into DefaultLayout as well as into
//    the record stored.
//  - Every field without a control keeps its value, and counted strings keep
//    the bytes past their new end.
#include "button_layout.h"
#include "platform/colors.h"

#include <QString>

namespace plk {

// The values shown by the controls bound to a record, named after them.
struct TEditorControls {
    int FontSizeValue = 6;
    QString Text1;
    QString Text2;
    int FontTop = 0;
    int FontLeft = 0;
    int FontTop2 = 0;
    int FontLeft2 = 0;
    int FontSizeValue2 = 6;
    int ShapeValue = -1; // item index, -1: none selected
    int btnWidth = 10;
    int btnHeight = 10;
    int RoundedValue = 0;
    TColor TransparentColor = clWhite;
    TColor Fill1 = clWhite;
    int GradientDirection = -1; // item index, -1: none selected
    TColor Fill2 = clWhite;
    bool UseShadowValue = false;
    TColor ShadowColor = clWhite;
    int ShadowOffsetValue = 1;
    bool UseOutline = false;
    int OutlineWidth = 1;
    TColor OutlineColor = clWhite;
    int ImageTop = 0;  // the picture's x, though the name says top
    int ImageLeft = 0; // the picture's y
    QString Label26;   // the picture's file name

    friend bool operator==(const TEditorControls&, const TEditorControls&) = default;
};

// The controls filled from `layout`, with shape, size and rounding from
// `defaultLayout` as it is when the fill starts.
TEditorControls WriteLayoutToControls(const TButtonLayout& layout,
                                      const TButtonLayout& defaultLayout);

// `base` with every bound field replaced by its control's value; Shape,
// Width, Height and RoundedValue are written into `defaultLayout` too (which
// may be the record `base` was copied from).
TButtonLayout ReadLayoutFromControls(TButtonLayout base, const TEditorControls& controls,
                                     TButtonLayout& defaultLayout);

// The same for `state` of a whole document: the edits show each line's
// whole text (LineText), and storing puts the texts through SetLineText, so
// that text the record cannot hold is kept beside it.
TEditorControls StateToControls(const TLayoutSet& layouts, int state);
void StoreControls(TLayoutSet& layouts, int state, const TEditorControls& controls);

// The three records as the main window holds them right after Open or New:
// DefaultLayout filled into the controls and stored back from them (the state
// switch and the first redraw store it again, to the same values); Mouse Over
// and Mouse Down as given. The buttons are then drawn with the shared shape
// that the stored DefaultLayout carries.
TLayoutSet OpenedAsEditorShowsIt(const TLayoutSet& layouts);

} // namespace plk
