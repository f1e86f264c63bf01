#include "text_lines.h"

#include "platform/imaging/shared_pictures.h"
#include "scaled_layout.h"

#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstdint>

namespace plk {

namespace {

TSmoothFontSite SiteOf(int32_t v) {
    return v == 0 ? sfpFlying : v == 1 ? sfpLowered : sfpRaised;
}

TSmoothFontShadowStyle ShadowStyleOf(int32_t v) {
    // The stored index follows the dialog's list: None, Sharp, Diffuse.
    return v == 0 ? sfssNone : v == 1 ? sfssSharp : sfssDiffuse;
}

TSmoothFontGradientKind GradientKindOf(int32_t v) {
    // The dialog's "Horizontal" (0) runs the colours from top to bottom.
    return v == 0 ? sfgkVertical : sfgkHorizontal;
}

void SetStyleBit(TFont& font, TFontStyle bit, bool on) {
    font.Style = on ? TFontStyles(font.Style | bit) : TFontStyles(font.Style & ~bit);
}

} // namespace

Status ApplyTextStyle(const TTextEffectSettings& e, const QString& textureFile, TFont& font,
                      TFont3D& font3D, int textureScale, QSize textureShown) {
    if (!e.FontName.Empty()) font.Name = e.FontName.ToQString();
    font.SetSize(e.FontSize);
    SetStyleBit(font, fsBold, e.Bold);
    SetStyleBit(font, fsItalic, e.Italic);
    font3D.SetFrontColor(e.FontColor);
    font3D.SetCharacterMargin(e.CharacterMargin);
    font3D.Border().SetColor(e.BorderColor);
    font3D.Border().SetHeight(double(int32_t(e.BorderHeight)));
    font3D.SetAltitude(double(int32_t(e.Altitude)));
    font3D.SetSite(SiteOf(e.Site));
    font3D.Gradient().SetActive(e.UseGradient);
    font3D.Gradient().SetBeginColor(e.GradientColor1);
    font3D.Gradient().SetEndColor(e.GradientColor2);
    font3D.Gradient().SetKind(GradientKindOf(e.GradientStyle));
    font3D.Shadow().SetStyle(ShadowStyleOf(e.ShadowStyle));
    font3D.SetViewDirection(TAngle(uint32_t(int32_t(e.ViewDirection)) & 0xFFFF));
    font3D.Shadow().SetColor(TSmoothFontShadowColor(uint32_t(int32_t(e.ShadowDarkness)) & 0xFF));
    if (textureFile.isEmpty()) {
        font3D.SetBitmap(nullptr);
        return Status::Ok();
    }
    // Straight into the owned bitmap, as a file load: nobody is notified.
    // The file is decoded once while it stays as it is (shared_pictures.h).
    Result<QImage> texture = LoadSharedPicture(textureFile);
    if (!texture) {
        font3D.Bitmap() = TBitmap(); // no texture: the face colour or gradient
        return texture.status();
    }
    if (textureScale <= 1) {
        font3D.Bitmap() = TBitmap(std::move(texture).value()); // shares the decoded pixels
        return Status::Ok();
    }
    // Repeated, a texture at the size limit would take nine times its
    // memory: only the part that can show is repeated.
    const QImage& whole = *texture;
    QRect part = whole.rect();
    if (textureShown.isValid()) {
        const auto cut = [textureScale](int shown, int side) {
            return int(
                std::clamp<int64_t>((int64_t(shown) + textureScale - 1) / textureScale, 1, side));
        };
        part.setSize(
            {cut(textureShown.width(), whole.width()), cut(textureShown.height(), whole.height())});
    }
    font3D.Bitmap() =
        ScalePicture(TBitmap(part == whole.rect() ? whole : whole.copy(part)), textureScale);
    return Status::Ok();
}

namespace {

// Where a line drawn at (left, top) on `canvas` can show: from the text
// box's top-left corner to the canvas's right and bottom edges (at least a
// pixel, when it shows nothing).
QSize TextureShown(const TCanvas& canvas, int32_t left, int32_t top) {
    const auto reach = [](int side, int32_t at) {
        return int(std::clamp<int64_t>(int64_t(side) - at, 1, INT32_MAX));
    };
    return {reach(canvas.Owner().Width(), left), reach(canvas.Owner().Height(), top)};
}

} // namespace

Status ApplyText1Style(const TButtonLayout& layout, TFont& font, TFont3D& font3D,
                       int textureScale) {
    return ApplyTextStyle(layout.Text1Effect, layout.Text1BackgroundFile.ToQString(), font, font3D,
                          textureScale);
}

Status ApplyText2Style(const TButtonLayout& layout, TFont& font, TFont3D& font3D,
                       int textureScale) {
    return ApplyTextStyle(layout.Text2Effect, layout.Text2BackgroundFile.ToQString(), font, font3D,
                          textureScale);
}

std::vector<TUnreadableTexture> UnreadableTextures(const TLayoutSet& layouts) {
    std::vector<TUnreadableTexture> found;
    QStringList seen;
    const auto check = [&](const QString& fileName) {
        if (fileName.isEmpty() || seen.contains(fileName)) return;
        seen << fileName;
        if (const Result<QImage> texture = LoadSharedPicture(fileName); !texture)
            found.push_back({fileName, texture.message()});
    };
    for (int state : {bstDefault, bstOver, bstDown}) {
        const TButtonLayout& L = layouts.ForState(state);
        check(L.Text1BackgroundFile.ToQString());
        if (!L.Text2.Empty()) check(L.Text2BackgroundFile.ToQString());
    }
    return found;
}

void DrawTextLines(TextEngine& engine, TCanvas& canvas, const TButtonLayout& L, TFont3D& textFont3D,
                   int textureScale) {
    // A texture that cannot be read leaves the line untextured; the callers
    // report it once (UnreadableTextures), not at every drawing.
    if (!L.Text2.Empty()) {
        (void)ApplyTextStyle(L.Text2Effect, L.Text2BackgroundFile.ToQString(), canvas.Font,
                             textFont3D, textureScale,
                             TextureShown(canvas, L.Text2Left, L.Text2Top));
        engine.TextOut3D(canvas, L.Text2Left, L.Text2Top, L.Text2.Bytes(), textFont3D, 0);
    }
    (void)ApplyTextStyle(L.Text1Effect, L.Text1BackgroundFile.ToQString(), canvas.Font, textFont3D,
                         textureScale, TextureShown(canvas, L.Text1Left, L.Text1Top));
    engine.TextOut3D(canvas, L.Text1Left, L.Text1Top, L.Text1.Bytes(), textFont3D, 0);
}

ButtonTextRenderer::ButtonTextRenderer() : manager_(engine_) {
    manager_.SetMemoryCacheSizeMax(kMemoryCacheSizeMax);
    manager_.SetDiskCacheSizeMax(kDiskCacheSizeMax);
    manager_.SetDiskCacheDirectory(kDiskCacheDirectory);
    manager_.SetUseDiskCache(kUseDiskCache);
}

} // namespace plk
