/*
 * Fixes the fields of a button record at exact byte offsets and groups three such records into a
 * document. TButtonLayout embeds the same text effect block twice, once for each text line, and
 * the static assertions stop the build if packing or a field's size moves anything. TLayoutSet
 * keeps its extras outside that byte layout, and ForState picks the record that callers read or
 * write in place.
 */
#pragma once
// The button layout record: one state of a button, 1260 packed bytes, and the
// unit of the layout file. The byte layout is the file format.
#include "counted_string.h"
#include "document_extras.h"
#include "le_types.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace plk {

// These values start at 1, while PlaceInSprite numbers the same states from 0, so passing one for
// the other picks the wrong image or record.
enum TButtonState : int32_t { bstDefault = 1, bstOver = 2, bstDown = 3 };

#pragma pack(push, 1)

// A counted string takes one byte more than its capacity, so FontName fills bytes 0 to 70 and
// FontSize starts at 71, off any four-byte boundary.
struct TTextEffectSettings {
    CountedString<70> FontName;
    Int32LE FontSize; // points
    Bool8 Italic;
    Bool8 Bold;
    Int32LE FontColor;       // TColor of the letter face
    Int32LE CharacterMargin; // extra pixels after each character
    Int32LE BorderColor;     // TColor of the relief wall
    Int32LE BorderHeight;
    Int32LE Altitude;
    Int32LE Site; // 0 flying, 1 lowered, other raised
    Bool8 UseGradient;
    Int32LE GradientColor1;
    Int32LE GradientColor2;
    Int32LE GradientStyle;  // 0 "Horizontal" entry, other "Vertical"
    Int32LE ShadowStyle;    // 0 none, 1 sharp, other diffuse
    Int32LE ViewDirection;  // degrees
    Int32LE ShadowDarkness; // 1..255
};

// The two lines are not laid out alike: Text1's effect block comes before its text and position,
// Text2's after them.
struct TButtonLayout {
    TTextEffectSettings Text1Effect;
    CountedString<75> Text1;
    Int32LE Text1Top;
    Int32LE Text1Left;
    CountedString<75> Text2;
    Int32LE Text2Top;
    Int32LE Text2Left;
    TTextEffectSettings Text2Effect;
    // Holds the four bytes at 420 so that Shape stays at 424. ReadLayoutFromControls carries its
    // value over unchanged.
    Int32LE Reserved;
    Int32LE Shape; // 0 rectangle, 1 rounded rectangle, 2 ellipse
    CountedString<4> FormatTag;
    CountedString<4> StateTag;
    Int32LE Width;
    Int32LE Height;
    Int32LE TransparentColor;
    Int32LE BackgroundColor;
    Int32LE GradientType; // 0 none, 1..13 gradient style + 1
    Int32LE GradientColor;
    Bool8 UseShadow;
    Int32LE ShadowColor;
    Int32LE ShadowOffset;
    Int32LE RoundedValue;
    Bool8 UseOutline;
    Int32LE OutlineWidth;
    Int32LE OutlineColor;
    Int32LE ImageX;
    Int32LE ImageY;
    // Three names of 256 bytes each close the record: 492 + 3 × 256 = 1260.
    CountedString<255> ImageFile;
    CountedString<255> Text1BackgroundFile;
    CountedString<255> Text2BackgroundFile;
};

#pragma pack(pop)

// Inserting a field or changing a size shifts the offsets after it, and layout files already
// written would then be read wrongly; these checks turn that into a build error.
static_assert(sizeof(TTextEffectSettings) == 126);
static_assert(offsetof(TTextEffectSettings, FontSize) == 71);
static_assert(offsetof(TTextEffectSettings, Italic) == 75);
static_assert(offsetof(TTextEffectSettings, Bold) == 76);
static_assert(offsetof(TTextEffectSettings, FontColor) == 77);
static_assert(offsetof(TTextEffectSettings, CharacterMargin) == 81);
static_assert(offsetof(TTextEffectSettings, BorderColor) == 85);
static_assert(offsetof(TTextEffectSettings, BorderHeight) == 89);
static_assert(offsetof(TTextEffectSettings, Altitude) == 93);
static_assert(offsetof(TTextEffectSettings, Site) == 97);
static_assert(offsetof(TTextEffectSettings, UseGradient) == 101);
static_assert(offsetof(TTextEffectSettings, GradientColor1) == 102);
static_assert(offsetof(TTextEffectSettings, GradientColor2) == 106);
static_assert(offsetof(TTextEffectSettings, GradientStyle) == 110);
static_assert(offsetof(TTextEffectSettings, ShadowStyle) == 114);
static_assert(offsetof(TTextEffectSettings, ViewDirection) == 118);
static_assert(offsetof(TTextEffectSettings, ShadowDarkness) == 122);

static_assert(sizeof(TButtonLayout) == 1260);
static_assert(offsetof(TButtonLayout, Text1) == 126);
static_assert(offsetof(TButtonLayout, Text1Top) == 202);
static_assert(offsetof(TButtonLayout, Text1Left) == 206);
static_assert(offsetof(TButtonLayout, Text2) == 210);
static_assert(offsetof(TButtonLayout, Text2Top) == 286);
static_assert(offsetof(TButtonLayout, Text2Left) == 290);
static_assert(offsetof(TButtonLayout, Text2Effect) == 294);
static_assert(offsetof(TButtonLayout, Reserved) == 420);
static_assert(offsetof(TButtonLayout, Shape) == 424);
static_assert(offsetof(TButtonLayout, FormatTag) == 428);
static_assert(offsetof(TButtonLayout, StateTag) == 433);
static_assert(offsetof(TButtonLayout, Width) == 438);
static_assert(offsetof(TButtonLayout, Height) == 442);
static_assert(offsetof(TButtonLayout, TransparentColor) == 446);
static_assert(offsetof(TButtonLayout, BackgroundColor) == 450);
static_assert(offsetof(TButtonLayout, GradientType) == 454);
static_assert(offsetof(TButtonLayout, GradientColor) == 458);
static_assert(offsetof(TButtonLayout, UseShadow) == 462);
static_assert(offsetof(TButtonLayout, ShadowColor) == 463);
static_assert(offsetof(TButtonLayout, ShadowOffset) == 467);
static_assert(offsetof(TButtonLayout, RoundedValue) == 471);
static_assert(offsetof(TButtonLayout, UseOutline) == 475);
static_assert(offsetof(TButtonLayout, OutlineWidth) == 476);
static_assert(offsetof(TButtonLayout, OutlineColor) == 480);
static_assert(offsetof(TButtonLayout, ImageX) == 484);
static_assert(offsetof(TButtonLayout, ImageY) == 488);
static_assert(offsetof(TButtonLayout, ImageFile) == 492);
static_assert(offsetof(TButtonLayout, Text1BackgroundFile) == 748);
static_assert(offsetof(TButtonLayout, Text2BackgroundFile) == 1004);

// A member with its own copy logic, such as a QString, would break treating the record as plain
// bytes, as SameBytes does.
static_assert(std::is_trivially_copyable_v<TButtonLayout>);

// The three states of one document, in file order.
struct TLayoutSet {
    // Must be declared, since the constructor below suppresses the implicit default one.
    TLayoutSet() = default;
    TLayoutSet(const TButtonLayout& d, const TButtonLayout& over, const TButtonLayout& down,
               TDocumentExtras extras = {})
        : Default(d), Over(over), Down(down), Extras(std::move(extras)) {}

    TButtonLayout Default;
    TButtonLayout Over;
    TButtonLayout Down;
    // What only a layout document keeps; empty for every .PL4 file.
    TDocumentExtras Extras;

    // Any value but 1 and 2, 0 included, gives Down without an error. The reference points into
    // this set, so StoreControls can assign a whole record through it.
    TButtonLayout& ForState(int state) {
        return state == bstDefault ? Default : state == bstOver ? Over : Down;
    }
    const TButtonLayout& ForState(int state) const {
        return state == bstDefault ? Default : state == bstOver ? Over : Down;
    }
};

// Stricter than what the editor shows: check box bytes 1 and 2 both read as checked but differ
// here, and Reserved and the tags count too.
bool SameBytes(const TButtonLayout& a, const TButtonLayout& b);
// The same three records, byte for byte, and the same extras.
bool SameLayouts(const TLayoutSet& a, const TLayoutSet& b);

} // namespace plk
