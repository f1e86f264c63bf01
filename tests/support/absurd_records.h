#pragma once
// Records no dialog can make but a file can hold: the heavy cases met so far
// (huge effect lengths over long lines, huge fonts with smeared shadows),
// every 32-bit field of a heavy record at its extremes one at a time, and
// all of them at once; and the costliest records within the dialog's ranges
// or just beyond them (HeavyRecords). Shared by the tests that check the
// work stays bounded and by the benchmark that times them.
#include "model/layout_defaults.h"
#include "render/composer.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace plk::test {

struct AbsurdRecord {
    std::string name;
    std::function<void(TButtonLayout&)> edit; // applied to all three states
    // Applied after `edit`, with the state (bstDefault, bstOver, bstDown).
    std::function<void(TButtonLayout&, int)> editState = {};
};

// 75 different characters, as long as a text line can be.
inline QString SeventyFiveCharacters() {
    QString s;
    // Counts up from '!' (33) to 'k' (107), so the line has no space and no repeated character: 75
    // different glyphs, none of which can be reused from an earlier position.
    for (int i = 0; i < 75; ++i)
        s += QChar(u'!' + i);
    return s;
}

// 75 further characters, none of them among SeventyFiveCharacters: the
// rest of ASCII and Latin-1 letters, so two lines ask for 150 cells.
inline QString SeventyFiveOtherCharacters() {
    QString s;
    for (char16_t c = u'!' + 75; c <= u'~'; ++c)
        s += QChar(c);
    for (char16_t c = u'\u00C0'; s.size() < 75; ++c)
        s += QChar(c);
    return s;
}

// Runs the same edit on the effects of both text lines. The edit is called before this returns, so
// it may capture the caller's locals by reference.
inline void BothEffects(TButtonLayout& l, const std::function<void(TTextEffectSettings&)>& edit) {
    edit(l.Text1Effect);
    edit(l.Text2Effect);
}

// The largest button with two full lines of raised text with diffuse shadows.
inline void HeavyBase(TButtonLayout& l) {
    l.Width = 900;
    l.Height = 900;
    l.Text1 = SeventyFiveCharacters();
    l.Text2 = SeventyFiveCharacters();
    l.Text2Top = 30;
    l.UseShadow = true;
    l.UseOutline = true;
    l.GradientType = 5;
    BothEffects(l, [](TTextEffectSettings& e) {
        e.Site = 2;
        e.ShadowStyle = 2;
    });
}

// Records that cost the most to draw although they lie within the dialog's
// ranges or just beyond them: large letters or long walls with diffuse
// shadows, 150 different characters on the largest button. Their pictures
// are fixed in tests/render/reasonable_records_test.cpp.
inline std::vector<AbsurdRecord> HeavyRecords() {
    const auto heavyLines = [](TButtonLayout& l) {
        l.Width = 900;
        l.Height = 900;
        l.Text1 = SeventyFiveCharacters();
        l.Text2 = SeventyFiveOtherCharacters();
        l.Text1Left = -20;
        l.Text2Top = 450;
    };
    // Default plain, Mouse Over bold, Mouse Down bold italic: three fonts.
    const auto boldItalicByState = [](TButtonLayout& l, int state) {
        BothEffects(l, [state](TTextEffectSettings& e) {
            e.Bold = state != bstDefault;
            e.Italic = state == bstDown;
        });
    };
    return {
        // Only Mouse Over is heavy: huge raised letters, a short wall.
        {"over-font-300-wall-60", [](TButtonLayout&) {},
         [heavyLines](TButtonLayout& l, int state) {
             heavyLines(l);
             if (state != bstOver) return;
             BothEffects(l, [](TTextEffectSettings& e) {
                 e.FontSize = 300;
                 e.BorderHeight = 60;
                 e.Altitude = 60;
                 e.Site = 2;
                 e.ShadowStyle = 2;
             });
         }},
        // The same in a flying site.
        {"over-font-300-wall-60-flying", [](TButtonLayout&) {},
         [heavyLines](TButtonLayout& l, int state) {
             heavyLines(l);
             if (state != bstOver) return;
             BothEffects(l, [](TTextEffectSettings& e) {
                 e.FontSize = 300;
                 e.BorderHeight = 60;
                 e.Altitude = 60;
                 e.ShadowStyle = 2;
             });
         }},
        // Every state: the largest font of the editor, long raised walls.
        {"font-46-wall-250-raised",
         [heavyLines](TButtonLayout& l) {
             heavyLines(l);
             BothEffects(l, [](TTextEffectSettings& e) {
                 e.FontSize = 46;
                 e.BorderHeight = 250;
                 e.Altitude = 100;
                 e.Site = 2;
                 e.ShadowStyle = 2;
                 e.ShadowDarkness = 255;
                 e.ViewDirection = 130;
             });
         },
         boldItalicByState},
        // Small letters on long raised walls: every cell of both lines lands
        // on the button, each a thin band across a large cell.
        {"font-12-wall-250-raised",
         [heavyLines](TButtonLayout& l) {
             heavyLines(l);
             BothEffects(l, [](TTextEffectSettings& e) {
                 e.FontSize = 12;
                 e.BorderHeight = 250;
                 e.Altitude = 10;
                 e.Site = 2;
                 e.ShadowStyle = 2;
             });
         },
         boldItalicByState},
        // Moderate values that were already slow.
        {"font-80-wall-20-raised",
         [heavyLines](TButtonLayout& l) {
             heavyLines(l);
             BothEffects(l, [](TTextEffectSettings& e) {
                 e.FontSize = 80;
                 e.BorderHeight = 20;
                 e.Altitude = 20;
                 e.Site = 2;
                 e.ShadowStyle = 2;
             });
         }},
    };
}

inline std::vector<AbsurdRecord> AbsurdRecords() {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    std::vector<AbsurdRecord> records = {
        {"long-lines-huge-effects",
         [](TButtonLayout& l) {
             l.Text1 = SeventyFiveCharacters();
             l.Text2 = SeventyFiveCharacters();
             BothEffects(l, [](TTextEffectSettings& e) {
                 e.Altitude = kMax;
                 e.BorderHeight = kMax;
             });
         }},
        {"font-3000-raised-diffuse",
         [](TButtonLayout& l) {
             HeavyBase(l);
             BothEffects(l, [](TTextEffectSettings& e) { e.FontSize = 3000; });
         }},
        {"font-and-altitude-1.46e9",
         [](TButtonLayout& l) {
             l.Text2 = QStringLiteral("Second");
             BothEffects(l, [](TTextEffectSettings& e) {
                 e.FontSize = 1460000000;
                 e.Altitude = 1460000000;
             });
         }},
    };
    using EffectField = Int32LE TTextEffectSettings::*;
    const std::pair<const char*, EffectField> effectFields[] = {
        {"FontSize", &TTextEffectSettings::FontSize},
        {"FontColor", &TTextEffectSettings::FontColor},
        {"CharacterMargin", &TTextEffectSettings::CharacterMargin},
        {"BorderColor", &TTextEffectSettings::BorderColor},
        {"BorderHeight", &TTextEffectSettings::BorderHeight},
        {"Altitude", &TTextEffectSettings::Altitude},
        {"Site", &TTextEffectSettings::Site},
        {"GradientColor1", &TTextEffectSettings::GradientColor1},
        {"GradientColor2", &TTextEffectSettings::GradientColor2},
        {"GradientStyle", &TTextEffectSettings::GradientStyle},
        {"ShadowStyle", &TTextEffectSettings::ShadowStyle},
        {"ViewDirection", &TTextEffectSettings::ViewDirection},
        {"ShadowDarkness", &TTextEffectSettings::ShadowDarkness},
    };
    using LayoutField = Int32LE TButtonLayout::*;
    const std::pair<const char*, LayoutField> layoutFields[] = {
        {"Text1Top", &TButtonLayout::Text1Top},
        {"Text1Left", &TButtonLayout::Text1Left},
        {"Text2Top", &TButtonLayout::Text2Top},
        {"Text2Left", &TButtonLayout::Text2Left},
        {"Shape", &TButtonLayout::Shape},
        {"Width", &TButtonLayout::Width},
        {"Height", &TButtonLayout::Height},
        {"TransparentColor", &TButtonLayout::TransparentColor},
        {"BackgroundColor", &TButtonLayout::BackgroundColor},
        {"GradientType", &TButtonLayout::GradientType},
        {"GradientColor", &TButtonLayout::GradientColor},
        {"ShadowColor", &TButtonLayout::ShadowColor},
        {"ShadowOffset", &TButtonLayout::ShadowOffset},
        {"RoundedValue", &TButtonLayout::RoundedValue},
        {"OutlineWidth", &TButtonLayout::OutlineWidth},
        {"OutlineColor", &TButtonLayout::OutlineColor},
        {"ImageX", &TButtonLayout::ImageX},
        {"ImageY", &TButtonLayout::ImageY},
    };
    for (const int32_t v : {kMin, kMax}) {
        const std::string at = v == kMin ? "=min" : "=max";
        for (const auto& [name, field] : effectFields)
            records.push_back({std::string(name) + at, [field, v](TButtonLayout& l) {
                                   HeavyBase(l);
                                   BothEffects(l, [&](TTextEffectSettings& e) { e.*field = v; });
                               }});
        for (const auto& [name, field] : layoutFields)
            records.push_back({std::string(name) + at, [field, v](TButtonLayout& l) {
                                   HeavyBase(l);
                                   l.*field = v;
                               }});
        records.push_back({std::string("all") + at, [=](TButtonLayout& l) {
                               HeavyBase(l);
                               for (const auto& [name, field] : effectFields)
                                   BothEffects(l, [&](TTextEffectSettings& e) { e.*field = v; });
                               for (const auto& [name, field] : layoutFields)
                                   if (field != &TButtonLayout::Width &&
                                       field != &TButtonLayout::Height)
                                       l.*field = v; // a button larger than 900 is refused
                           }});
    }
    for (AbsurdRecord& r : HeavyRecords())
        records.push_back(std::move(r));
    return records;
}

// The three layouts of a record.
inline TLayoutSet AbsurdLayouts(const AbsurdRecord& record) {
    TLayoutSet layouts = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown}) {
        record.edit(layouts.ForState(s));
        if (record.editState) record.editState(layouts.ForState(s), s);
    }
    return layouts;
}

} // namespace plk::test
