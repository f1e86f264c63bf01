#include "model/layout_fields.h"

#include <gtest/gtest.h>

#include <array>

namespace plk {
namespace {

// The table names every byte of the record once, so a document that holds
// every field holds the whole record.
TEST(LayoutFields, CoverEveryByteOfTheRecordOnce) {
    std::array<int, sizeof(TButtonLayout)> uses{};
    for (const LayoutField& f : LayoutFields()) {
        size_t size = 0;
        switch (f.Kind) {
        case FieldKind::Int:
        case FieldKind::Color:
        case FieldKind::Choice:
            size = 4;
            break;
        case FieldKind::Bool:
            size = 1;
            break;
        case FieldKind::Text:
        case FieldKind::Path:
            size = 1 + f.Capacity;
            break;
        }
        ASSERT_LE(f.Offset + size, uses.size()) << f.Name;
        for (size_t i = 0; i < size; ++i)
            ++uses[f.Offset + i];
        EXPECT_EQ(FindLayoutField(f.Key()), &f) << f.Key().toStdString();
    }
    for (size_t i = 0; i < uses.size(); ++i)
        EXPECT_EQ(uses[i], 1) << "byte " << i;
    EXPECT_EQ(FindLayoutField(QStringLiteral("FontSize")), nullptr); // only inside its group
    EXPECT_EQ(FindLayoutField(QStringLiteral("Text1Effect.FontSize"))->Offset,
              offsetof(TButtonLayout, Text1Effect) + offsetof(TTextEffectSettings, FontSize));
}

} // namespace
} // namespace plk
