#pragma once
// Every field of the records by name, in record order, for whatever has to
// walk them (the command-line JSON dump, comparisons in tests).
#include "button_layout.h"

namespace plk {

// A visitor provides:
//   void Int(const char* name, int32_t value);
//   void Color(const char* name, int32_t value);
//   void Bool(const char* name, bool value);
//   void Text(const char* name, const QString& value);
//   void BeginObject(const char* name); void EndObject();
template <class V>
void VisitTextEffect(const TTextEffectSettings& e, V& v) {
    v.Text("FontName", e.FontName.ToQString());
    v.Int("FontSize", e.FontSize);
    v.Bool("Italic", e.Italic);
    v.Bool("Bold", e.Bold);
    v.Color("FontColor", e.FontColor);
    v.Int("CharacterMargin", e.CharacterMargin);
    v.Color("BorderColor", e.BorderColor);
    v.Int("BorderHeight", e.BorderHeight);
    v.Int("Altitude", e.Altitude);
    v.Int("Site", e.Site);
    v.Bool("UseGradient", e.UseGradient);
    v.Color("GradientColor1", e.GradientColor1);
    v.Color("GradientColor2", e.GradientColor2);
    v.Int("GradientStyle", e.GradientStyle);
    v.Int("ShadowStyle", e.ShadowStyle);
    v.Int("ViewDirection", e.ViewDirection);
    v.Int("ShadowDarkness", e.ShadowDarkness);
}

template <class V>
void VisitLayout(const TButtonLayout& l, V& v) {
    v.BeginObject("Text1Effect");
    VisitTextEffect(l.Text1Effect, v);
    v.EndObject();
    v.Text("Text1", l.Text1.ToQString());
    v.Int("Text1Top", l.Text1Top);
    v.Int("Text1Left", l.Text1Left);
    v.Text("Text2", l.Text2.ToQString());
    v.Int("Text2Top", l.Text2Top);
    v.Int("Text2Left", l.Text2Left);
    v.BeginObject("Text2Effect");
    VisitTextEffect(l.Text2Effect, v);
    v.EndObject();
    v.Int("Reserved", l.Reserved);
    v.Int("Shape", l.Shape);
    v.Text("FormatTag", l.FormatTag.ToQString());
    v.Text("StateTag", l.StateTag.ToQString());
    v.Int("Width", l.Width);
    v.Int("Height", l.Height);
    v.Color("TransparentColor", l.TransparentColor);
    v.Color("BackgroundColor", l.BackgroundColor);
    v.Int("GradientType", l.GradientType);
    v.Color("GradientColor", l.GradientColor);
    v.Bool("UseShadow", l.UseShadow);
    v.Color("ShadowColor", l.ShadowColor);
    v.Int("ShadowOffset", l.ShadowOffset);
    v.Int("RoundedValue", l.RoundedValue);
    v.Bool("UseOutline", l.UseOutline);
    v.Int("OutlineWidth", l.OutlineWidth);
    v.Color("OutlineColor", l.OutlineColor);
    v.Int("ImageX", l.ImageX);
    v.Int("ImageY", l.ImageY);
    v.Text("ImageFile", l.ImageFile.ToQString());
    v.Text("Text1BackgroundFile", l.Text1BackgroundFile.ToQString());
    v.Text("Text2BackgroundFile", l.Text2BackgroundFile.ToQString());
}

} // namespace plk
