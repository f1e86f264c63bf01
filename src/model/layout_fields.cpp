/*
 * Maps each member of a button layout record to a table entry holding its key, kind, byte offset
 * and capacity, so that generic code can read or write a field without naming the member.
 * FindLayoutField or LayoutFields yields an entry, and the Field functions apply its offset to a
 * record through At. They don't check the entry's Kind, so the caller must pick the accessor that
 * fits it. The table is constant and the accessors keep no state, so the records belong to the
 * caller throughout.
 */
#include "layout_fields.h"

#include "platform/ansi_text.h"

#include <QHash>
#include <algorithm>
#include <cstddef>
#include <cstring>

namespace plk {

namespace {

// In each of these lists a name's position is the number stored in the record: Ellipse is stored
// as 2. Inserting or reordering names would change what existing records mean.
constexpr const char* kShapes[] = {"Rectangle", "RoundedRectangle", "Ellipse"};
// GradientType: 0 none, then the gradient styles in their order.
constexpr const char* kGradientTypes[] = {
    "None", "Horizontal", "Vertical", "Elliptic", "Rectangle", "VerticalCenter", "HorizontalCenter",
    "NWSE", "NWSW",       "SENW",     "SWNE",     "Sweet",     "Strange",        "Neo"};
constexpr const char* kSites[] = {"Flying", "Lowered", "Raised"};
constexpr const char* kGradientKinds[] = {"Horizontal", "Vertical"};
constexpr const char* kShadowStyles[] = {"None", "Sharp", "Diffuse"};

using K = FieldKind;

// clang-format off
// One field a line, in record order; the name is the member's own.
#define EFFECT_FIELD(group, base, kind, member, capacity, choices)                                 \
    LayoutField{group, #member, kind, uint16_t((base) + offsetof(TTextEffectSettings, member)),    \
                capacity, choices}
// Expands to 17 entries for one effect. `b` is where that effect starts in the record, so both
// effects share this list and differ only in group and base offset.
#define EFFECT_FIELDS(g, b)                                                                        \
    EFFECT_FIELD(g, b, K::Text, FontName, 70, {}),                                                 \
    EFFECT_FIELD(g, b, K::Int, FontSize, 0, {}),                                                   \
    EFFECT_FIELD(g, b, K::Bool, Italic, 0, {}),                                                    \
    EFFECT_FIELD(g, b, K::Bool, Bold, 0, {}),                                                      \
    EFFECT_FIELD(g, b, K::Color, FontColor, 0, {}),                                                \
    EFFECT_FIELD(g, b, K::Int, CharacterMargin, 0, {}),                                            \
    EFFECT_FIELD(g, b, K::Color, BorderColor, 0, {}),                                              \
    EFFECT_FIELD(g, b, K::Int, BorderHeight, 0, {}),                                               \
    EFFECT_FIELD(g, b, K::Int, Altitude, 0, {}),                                                   \
    EFFECT_FIELD(g, b, K::Choice, Site, 0, kSites),                                                \
    EFFECT_FIELD(g, b, K::Bool, UseGradient, 0, {}),                                               \
    EFFECT_FIELD(g, b, K::Color, GradientColor1, 0, {}),                                           \
    EFFECT_FIELD(g, b, K::Color, GradientColor2, 0, {}),                                           \
    EFFECT_FIELD(g, b, K::Choice, GradientStyle, 0, kGradientKinds),                               \
    EFFECT_FIELD(g, b, K::Choice, ShadowStyle, 0, kShadowStyles),                                  \
    EFFECT_FIELD(g, b, K::Int, ViewDirection, 0, {}),                                              \
    EFFECT_FIELD(g, b, K::Int, ShadowDarkness, 0, {})

// The null group marks a member of the record itself, whose key is then the bare name.
#define RECORD_FIELD(kind, member, capacity, choices)                                              \
    LayoutField{nullptr, #member, kind, uint16_t(offsetof(TButtonLayout, member)), capacity, choices}

// VisitLayout opens and closes an object wherever the group changes, so the entries of one effect
// must stay together. The two effects give 34 entries and the record's own members 28, the 62
// asserted below.
const LayoutField kFields[] = {
    EFFECT_FIELDS("Text1Effect", offsetof(TButtonLayout, Text1Effect)),
    RECORD_FIELD(K::Text, Text1, 75, {}),
    RECORD_FIELD(K::Int, Text1Top, 0, {}),
    RECORD_FIELD(K::Int, Text1Left, 0, {}),
    RECORD_FIELD(K::Text, Text2, 75, {}),
    RECORD_FIELD(K::Int, Text2Top, 0, {}),
    RECORD_FIELD(K::Int, Text2Left, 0, {}),
    EFFECT_FIELDS("Text2Effect", offsetof(TButtonLayout, Text2Effect)),
    RECORD_FIELD(K::Int, Reserved, 0, {}),
    RECORD_FIELD(K::Choice, Shape, 0, kShapes),
    RECORD_FIELD(K::Text, FormatTag, 4, {}),
    RECORD_FIELD(K::Text, StateTag, 4, {}),
    RECORD_FIELD(K::Int, Width, 0, {}),
    RECORD_FIELD(K::Int, Height, 0, {}),
    RECORD_FIELD(K::Color, TransparentColor, 0, {}),
    RECORD_FIELD(K::Color, BackgroundColor, 0, {}),
    RECORD_FIELD(K::Choice, GradientType, 0, kGradientTypes),
    RECORD_FIELD(K::Color, GradientColor, 0, {}),
    RECORD_FIELD(K::Bool, UseShadow, 0, {}),
    RECORD_FIELD(K::Color, ShadowColor, 0, {}),
    RECORD_FIELD(K::Int, ShadowOffset, 0, {}),
    RECORD_FIELD(K::Int, RoundedValue, 0, {}),
    RECORD_FIELD(K::Bool, UseOutline, 0, {}),
    RECORD_FIELD(K::Int, OutlineWidth, 0, {}),
    RECORD_FIELD(K::Color, OutlineColor, 0, {}),
    RECORD_FIELD(K::Int, ImageX, 0, {}),
    RECORD_FIELD(K::Int, ImageY, 0, {}),
    RECORD_FIELD(K::Path, ImageFile, 255, {}),
    RECORD_FIELD(K::Path, Text1BackgroundFile, 255, {}),
    RECORD_FIELD(K::Path, Text2BackgroundFile, 255, {}),
};

#undef EFFECT_FIELDS
#undef EFFECT_FIELD
#undef RECORD_FIELD
// clang-format on

static_assert(std::size(kFields) == 62);

const uint8_t* At(const TButtonLayout& l, const LayoutField& f) {
    return reinterpret_cast<const uint8_t*>(&l) + f.Offset;
}
uint8_t* At(TButtonLayout& l, const LayoutField& f) {
    return reinterpret_cast<uint8_t*>(&l) + f.Offset;
}

} // namespace

QString LayoutField::Key() const {
    return Group ? QLatin1String(Group) + QLatin1Char('.') + QLatin1String(Name)
                 : QString::fromLatin1(Name);
}

std::span<const LayoutField> LayoutFields() {
    return kFields;
}

// The hash is built on the first call and keeps pointers into the static table, so a returned
// pointer stays valid. Keys match by exact case: "Width" is found, "width" gives nullptr.
const LayoutField* FindLayoutField(const QString& key) {
    static const QHash<QString, const LayoutField*> byKey = [] {
        QHash<QString, const LayoutField*> h;
        for (const LayoutField& f : kFields)
            h.insert(f.Key(), &f);
        return h;
    }();
    return byKey.value(key, nullptr);
}

// Copies four bytes out by memcpy, so the offset needs no alignment. For a Choice the result is
// the raw index, not checked against the length of Choices.
int32_t FieldInt(const TButtonLayout& l, const LayoutField& f) {
    Int32LE v;
    std::memcpy(v.Bytes, At(l, f), 4);
    return v;
}

void SetFieldInt(TButtonLayout& l, const LayoutField& f, int32_t value) {
    const Int32LE v(value);
    std::memcpy(At(l, f), v.Bytes, 4);
}

// Any nonzero byte counts as true, while SetFieldBool writes only 0 or 1; reading a stored 255 and
// setting it back therefore leaves 1.
bool FieldBool(const TButtonLayout& l, const LayoutField& f) {
    return *At(l, f) != 0;
}
void SetFieldBool(TButtonLayout& l, const LayoutField& f, bool v) {
    *At(l, f) = v ? 1 : 0;
}

// The first byte holds the length and the text follows it. A length above the capacity is cut to
// it: 200 in FormatTag gives 4 bytes. The view points into `l`, so it lasts no longer than the
// record and shows later changes to it.
std::string_view FieldBytes(const TButtonLayout& l, const LayoutField& f) {
    const uint8_t* p = At(l, f);
    return std::string_view(reinterpret_cast<const char*>(p + 1),
                            std::min<size_t>(p[0], f.Capacity));
}

QString FieldText(const TButtonLayout& l, const LayoutField& f) {
    return AnsiToQString(FieldBytes(l, f));
}

// The cut is made after conversion and counts bytes: 80 bytes for Text1 are stored as the first
// 75. As Capacity is a uint8_t, `n` always fits the length byte.
void SetFieldText(TButtonLayout& l, const LayoutField& f, const QString& text) {
    const std::string bytes = QStringToAnsi(text);
    const size_t n = std::min<size_t>(bytes.size(), f.Capacity);
    uint8_t* p = At(l, f);
    std::copy_n(bytes.data(), n, reinterpret_cast<char*>(p + 1));
    p[0] = uint8_t(n);
}

// With "abc" in Text1 this is the 72 bytes that follow the three used ones; a full text gives an
// empty view.
std::string_view FieldLeftover(const TButtonLayout& l, const LayoutField& f) {
    const size_t used = FieldBytes(l, f).size();
    return std::string_view(reinterpret_cast<const char*>(At(l, f) + 1 + used), f.Capacity - used);
}

// Writable start of the same bytes, whose count is the size of FieldLeftover. The start moves with
// the text's length, so set the text first and fetch this pointer afterwards.
char* FieldLeftoverData(TButtonLayout& l, const LayoutField& f) {
    return reinterpret_cast<char*>(At(l, f) + 1 + FieldBytes(l, f).size());
}

} // namespace plk
