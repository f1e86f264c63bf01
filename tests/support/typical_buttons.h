#pragma once
// Buttons as users make them, drawn by the composer, for measuring the image
// writers on real output rather than on painted stand-ins: the default
// layout with a rounded shape, one of the gradients (or none), a caption
// with a diffuse shadow, transparent corners, at scale 2.
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "platform/colors.h"
#include "render/scaled_layout.h"
#include "render/transparent_corners.h"

#include <QImage>
#include <QString>
#include <vector>

namespace plk::test {

// How the corners are made: with each pixel's alpha from a second drawing,
// as the program writes them, or by the rule of one drawing (only the
// transparent colour around the shape transparent), the hard-edged pictures
// the writers' recorded files were made of.
enum class TypicalCorners { TrueAlpha, OneDrawing };

// The k-th typical button: its gradient, state and caption change with k.
inline QImage TypicalButton(ButtonComposer& composer, int k, const QString& caption, int scale = 2,
                            TypicalCorners corners = TypicalCorners::TrueAlpha) {
    TLayoutSet layouts = DefaultLayoutSet();
    for (TButtonLayout* l : {&layouts.Default, &layouts.Over, &layouts.Down}) {
        l->Shape = 1;
        l->RoundedValue = 30;
        l->GradientType = k % 14; // none, then each of the 13 styles
        l->Text1Effect.ShadowStyle = 2;
        l->Text2Effect.ShadowStyle = 2;
        const TColor faces[] = {l->Text1Effect.FontColor, clWhite, clYellow};
        l->Text1Effect.FontColor = l->Text2Effect.FontColor = faces[(k / 3) % 3];
    }
    layouts = OpenedAsEditorShowsIt(layouts);
    const int state = bstDefault + k % 3;
    TypeCaption(layouts, state, caption);
    const TLayoutSet scaled = ScaleLayoutSet(layouts, scale);
    const TSharedShape shape = SharedShapeOf(scaled.Default);
    const ScaledDrawing drawing(composer, scale);
    TDisplayImages images;
    if (!composer.RenderButton(state, scaled, shape, {}, images)) return {};
    TDisplayImages overContrast;
    if (corners == TypicalCorners::TrueAlpha &&
        !composer.RenderButton(state, OverContrastKeys(scaled), shape, {}, overContrast))
        return {};
    return WithTransparentCorners(images.ForState(state), overContrast.ForState(state), scaled,
                                  state, shape);
}

// Captions like a site's menu: short and long words, some numbered.
inline QString TypicalCaption(int k) {
    static const char* const words[] = {"Home",     "About us", "Products", "Contact", "News",
                                        "Download", "Shop",     "Help",     "Blog",    "Sign in",
                                        "Gallery",  "Pricing",  "Support",  "FAQ"};
    const QString word = QString::fromLatin1(words[(k / 3) % 14]);
    return k % 5 == 0 ? word + QStringLiteral(" %1").arg(k) : word;
}

inline std::vector<QImage> TypicalButtons(int count, int scale = 2,
                                          TypicalCorners corners = TypicalCorners::TrueAlpha) {
    ButtonComposer composer;
    std::vector<QImage> buttons;
    for (int k = 0; k < count; ++k)
        buttons.push_back(TypicalButton(composer, k, TypicalCaption(k), scale, corners));
    return buttons;
}

} // namespace plk::test
