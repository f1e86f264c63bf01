#pragma once
// Every field of the records by name, in record order: the one table that
// the layout document, `plakorin-cli info` and `set`, and the tests' field
// comparisons walk.
#include "button_layout.h"

#include <QString>
#include <cstdint>
#include <span>
#include <string_view>

namespace plk {

enum class FieldKind : uint8_t {
    Int,    // Int32LE
    Color,  // Int32LE holding a TColor
    Choice, // Int32LE holding a list index; names by index in Choices
    Bool,   // Bool8
    Text,   // CountedString<Capacity>
    Path,   // CountedString<255> naming a picture or texture file
};

struct LayoutField {
    const char* Group; // "Text1Effect", "Text2Effect", or nullptr for the record itself
    const char* Name;  // name within its group
    FieldKind Kind;
    uint16_t Offset;  // from the start of TButtonLayout
    uint8_t Capacity; // characters of a Text or Path
    std::span<const char* const> Choices;

    // "Text1Effect.FontSize", "Width".
    QString Key() const;
};

// All 62 fields, Text1Effect's and Text2Effect's in their places in the record.
std::span<const LayoutField> LayoutFields();
// The field of that key, or nullptr.
const LayoutField* FindLayoutField(const QString& key);

int32_t FieldInt(const TButtonLayout& l, const LayoutField& f); // Int, Color, Choice
void SetFieldInt(TButtonLayout& l, const LayoutField& f, int32_t v);
bool FieldBool(const TButtonLayout& l, const LayoutField& f);
void SetFieldBool(TButtonLayout& l, const LayoutField& f, bool v);
std::string_view FieldBytes(const TButtonLayout& l, const LayoutField& f); // the text's bytes
QString FieldText(const TButtonLayout& l, const LayoutField& f);
// Stores text as CountedString::Assign does: bytes past it keep their values.
void SetFieldText(TButtonLayout& l, const LayoutField& f, const QString& text);
// The bytes after the text up to the capacity, which carry no meaning.
std::string_view FieldLeftover(const TButtonLayout& l, const LayoutField& f);
char* FieldLeftoverData(TButtonLayout& l, const LayoutField& f);

// A visitor provides:
//   void Int(const char* name, int32_t value);   (Int and Choice fields)
//   void Color(const char* name, int32_t value);
//   void Bool(const char* name, bool value);
//   void Text(const char* name, const QString& value); (Text and Path fields)
//   void BeginObject(const char* name); void EndObject();
template <class V> void VisitLayout(const TButtonLayout& l, V& v) {
    const char* group = nullptr;
    for (const LayoutField& f : LayoutFields()) {
        if (f.Group != group) {
            if (group) v.EndObject();
            if (f.Group) v.BeginObject(f.Group);
            group = f.Group;
        }
        switch (f.Kind) {
        case FieldKind::Int:
        case FieldKind::Choice:
            v.Int(f.Name, FieldInt(l, f));
            break;
        case FieldKind::Color:
            v.Color(f.Name, FieldInt(l, f));
            break;
        case FieldKind::Bool:
            v.Bool(f.Name, FieldBool(l, f));
            break;
        case FieldKind::Text:
        case FieldKind::Path:
            v.Text(f.Name, FieldText(l, f));
            break;
        }
    }
    if (group) v.EndObject();
}

} // namespace plk
