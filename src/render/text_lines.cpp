#include "text_lines.h"

#include "platform/ansi_text.h"
#include "platform/escaped_text.h"
#include "platform/font_files.h"
#include "platform/imaging/shared_pictures.h"
#include "scaled_layout.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstdint>

namespace plk {

namespace {

// A stored value outside the list, negative ones included, falls to the last case, here and in the
// two functions below, so the result is a valid enumerator whatever the record holds.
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

// Changes this one bit only; the font's other styles stay as they were.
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

bool DrawnShaped(const TLineExtras& line) {
    return !line.Text.isEmpty() || !line.FontFile.isEmpty();
}

namespace {

// The font a shaped line is drawn in: `font` with the font file's family
// (and the file's bytes) when the file can be read, else `font` as it is.
TFont ShapedFont(const TFont& font, const TLineExtras& line, QByteArray* fileData) {
    TFont f = font;
    if (line.FontFile.isEmpty()) return f;
    if (const Result<TFontFile> file = LoadFontFile(line.FontFile)) {
        f.Name = file->Family;
        *fileData = file->Data;
    }
    return f;
}

void DrawLine(TextEngine& engine, TCanvas& canvas, int32_t left, int32_t top,
              const CountedString<75>& record, const TLineExtras* extras, TFont3D& textFont3D) {
    if (!extras || !DrawnShaped(*extras)) {
        engine.TextOut3D(canvas, left, top, record.Bytes(), textFont3D, 0);
        return;
    }
    // The font file's family draws this line only: the next line whose
    // font name is empty keeps the name the canvas font had.
    const TFont lineFont = canvas.Font;
    QByteArray fileData;
    canvas.Font = ShapedFont(lineFont, *extras, &fileData);
    const TShapedText& shaped = engine.Shape(canvas.Font, LineText(*extras, record), fileData);
    engine.TextOut3D(canvas, left, top, shaped, textFont3D, 0);
    canvas.Font = lineFont;
}

} // namespace

void DrawCentredLine(TextEngine& engine, TCanvas& canvas, int centreX, int centreY,
                     const QString& text, const QString& fontFile, TFont3D& font3D) {
    if (fontFile.isEmpty() && AnsiCanHold(text)) {
        const std::string bytes = QStringToAnsi(text);
        const int w = engine.TextWidth3D(canvas, bytes, font3D);
        const int h = engine.TextHeight3D(canvas, bytes, font3D);
        engine.TextOut3D(canvas, centreX - w / 2, centreY - h / 2, bytes, font3D, 0);
        return;
    }
    const TFont lineFont = canvas.Font;
    QByteArray fileData;
    canvas.Font = ShapedFont(lineFont, TLineExtras{text, fontFile}, &fileData);
    const TShapedText& shaped = engine.Shape(canvas.Font, text, fileData);
    const int w = engine.TextWidth3D(canvas.Font, shaped, font3D);
    const int h = engine.TextHeight3D(canvas.Font, shaped, font3D);
    engine.TextOut3D(canvas, centreX - w / 2, centreY - h / 2, shaped, font3D, 0);
    canvas.Font = lineFont;
}

void DrawTextLines(TextEngine& engine, TCanvas& canvas, const TButtonLayout& L, TFont3D& textFont3D,
                   int textureScale, const TStateExtras* extras) {
    // A texture that cannot be read leaves the line untextured; the callers
    // report it once (UnreadableTextures), not at every drawing.
    if (!L.Text2.Empty()) {
        (void)ApplyTextStyle(L.Text2Effect, L.Text2BackgroundFile.ToQString(), canvas.Font,
                             textFont3D, textureScale,
                             TextureShown(canvas, L.Text2Left, L.Text2Top));
        DrawLine(engine, canvas, L.Text2Left, L.Text2Top, L.Text2,
                 extras ? &extras->Line2 : nullptr, textFont3D);
    }
    (void)ApplyTextStyle(L.Text1Effect, L.Text1BackgroundFile.ToQString(), canvas.Font, textFont3D,
                         textureScale, TextureShown(canvas, L.Text1Left, L.Text1Top));
    DrawLine(engine, canvas, L.Text1Left, L.Text1Top, L.Text1, extras ? &extras->Line1 : nullptr,
             textFont3D);
}

std::vector<TUnreadableTexture> UnreadableFontFiles(const TLayoutSet& layouts) {
    std::vector<TUnreadableTexture> found;
    QStringList seen;
    const auto check = [&](const QString& fileName) {
        if (fileName.isEmpty() || seen.contains(fileName)) return;
        seen << fileName;
        if (const Result<QString> family = FontFileFamily(fileName); !family)
            found.push_back({fileName, family.message()});
    };
    for (int state : {bstDefault, bstOver, bstDown}) {
        const TButtonLayout& L = layouts.ForState(state);
        const TStateExtras& x = layouts.Extras.ForState(state);
        check(x.Line1.FontFile);
        if (!L.Text2.Empty()) check(x.Line2.FontFile);
    }
    return found;
}

QString NamedCharacters(const QString& characters) {
    QStringList codes;
    for (const char32_t c : characters.toUcs4())
        codes << QStringLiteral("U+") +
                     QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 (%2)").arg(EscapeControlCharacters(characters),
                                         codes.join(QLatin1Char(' ')));
}

namespace {

// The characters of a line no font has, kept for the lines asked about
// last: the editor asks at every redraw.
QString MissingIn(const TFont& font, const QString& text, const QByteArray& fontFile) {
    thread_local QHash<QString, QString> known;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|")
                            .arg(quintptr(fontFile.constData()))
                            .arg(fontFile.size())
                            .arg(font.Name)
                            .arg(font.Height())
                            .arg(int(font.Style))
                            .arg(font.PixelsPerInch) +
                        text;
    if (const auto it = known.constFind(key); it != known.cend()) return *it;
    if (known.size() >= 64) known.clear();
    return *known.insert(key, ShapeText(font, text, fontFile).MissingCharacters);
}

} // namespace

std::vector<TMissingCharacters> MissingCharacters(const TLayoutSet& layouts) {
    std::vector<TMissingCharacters> found;
    static const char* const kStates[] = {"Default", "Mouse Over", "Mouse Down"};
    for (int state : {bstDefault, bstOver, bstDown}) {
        const TButtonLayout& L = layouts.ForState(state);
        for (int line : {1, 2}) {
            const CountedString<75>& record = line == 1 ? L.Text1 : L.Text2;
            if (line == 2 && record.Empty()) continue;
            const TLineExtras& x = layouts.Extras.ForState(state).Line(line);
            // Only shaped lines can tell: a record's Windows-1252 text is
            // drawn character by character as it always was.
            if (!DrawnShaped(x)) continue;
            TFont font;
            const TTextEffectSettings& e = line == 1 ? L.Text1Effect : L.Text2Effect;
            TFont3D unused;
            (void)ApplyTextStyle(e, QString(), font, unused);
            QByteArray fileData;
            const TFont lineFont = ShapedFont(font, x, &fileData);
            const QString chars = MissingIn(lineFont, LineText(x, record), fileData);
            if (chars.isEmpty()) continue;
            found.push_back(
                {state, line, chars,
                 QStringLiteral("the %1 button's %2 text has characters no installed font has: "
                                "%3, drawn as empty boxes")
                     .arg(QLatin1String(kStates[state - 1]),
                          line == 1 ? QStringLiteral("first") : QStringLiteral("second"),
                          NamedCharacters(chars))});
        }
    }
    return found;
}

// Members are initialised in the order the class declares them, so engine_ has to be declared
// before manager_ for the manager to receive a constructed engine.
ButtonTextRenderer::ButtonTextRenderer() : manager_(engine_) {
    manager_.SetMemoryCacheSizeMax(kMemoryCacheSizeMax);
    manager_.SetDiskCacheSizeMax(kDiskCacheSizeMax);
    manager_.SetDiskCacheDirectory(kDiskCacheDirectory);
    manager_.SetUseDiskCache(kUseDiskCache);
}

} // namespace plk
