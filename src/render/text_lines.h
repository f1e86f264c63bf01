#pragma once
// The two text lines of a button: a line's stored settings turned into the
// canvas font and the TFont3D the text engine draws with, and the text
// steps of a button's drawing (line 2 when it has text, then line 1).
#include "model/button_layout.h"
#include "model/document_extras.h"
#include "platform/result.h"
#include "platform/tcanvas.h"
#include "platform/tfont.h"
#include "text3d/font3d.h"
#include "text3d/smooth_font_manager.h"
#include "text3d/text_engine.h"

#include <QSize>
#include <QString>
#include <vector>

namespace plk {

// Copies one line's settings `e` and its texture file into `font` and
// `font3D`, in this order: font name (an empty name keeps the font's),
// size in points, bold and italic bits (the other style bits stay), face
// colour, character margin, wall colour, wall height, altitude, site (0
// flying, 1 lowered, any other raised), gradient on/off and colours,
// gradient kind (0 vertical, any other horizontal), shadow style (0 none,
// 1 sharp, any other diffuse), view direction (low 16 bits), shadow
// darkness (low 8 bits), texture. A texture file name puts the file's
// picture into font3D's bitmap every time (decoded once while the file stays
// as it is, shared_pictures.h); an empty name removes the texture. What the
// mapping does not set keeps its value. A texture that cannot be read
// gives its error and leaves no texture, so that the line still draws in
// its face colour or gradient. The buttons and the text effect dialog's
// preview both draw through this one mapping. A `textureScale` above 1
// repeats each texture pixel that many times both ways, for buttons drawn at
// that scale (scaled_layout.h). `textureShown`, when valid: the size, from
// the text box's top-left corner, beyond which nothing of the line can show;
// a repeated texture is cut to it (the texture tiles from that corner, so
// the pixels drawn stay the same).
Status ApplyTextStyle(const TTextEffectSettings& e, const QString& textureFile, TFont& font,
                      TFont3D& font3D, int textureScale = 1, QSize textureShown = {});
// ApplyTextStyle with Text1Effect and Text1BackgroundFile (Text2...: line 2).
Status ApplyText1Style(const TButtonLayout& layout, TFont& font, TFont3D& font3D,
                       int textureScale = 1);
Status ApplyText2Style(const TButtonLayout& layout, TFont& font, TFont3D& font3D,
                       int textureScale = 1);

// Steps 5 and 6 of a button's drawing on `canvas`, whose brush is clear at
// that point: line 2 only when its text is not empty, then line 1 always,
// each placed by its top-left corner. The canvas font carries over from
// line to line and from button to button. A texture that cannot be read
// does not stop the line: it is drawn without it (see UnreadableTextures
// for telling the user), so drawing cannot fail.
//
// With `extras` (the state's, document_extras.h), a line that keeps text
// the record cannot hold, or names a font file, is drawn from that text in
// that file's font, shaped (shaped_text.h): any language, every effect. A
// font file that cannot be read leaves the line in its family (see
// UnreadableFontFiles). A line with neither draws exactly as without extras.
void DrawTextLines(TextEngine& engine, TCanvas& canvas, const TButtonLayout& layout,
                   TFont3D& textFont3D, int textureScale = 1, const TStateExtras* extras = nullptr);

// Whether line 1 or 2 of a state with these extras is drawn shaped.
bool DrawnShaped(const TLineExtras& line);

// One line of `text` (in `fontFile`'s font when it names a readable one)
// in the canvas font with `font3D`, its advance width and height centred on
// (centreX, centreY) as the Text Settings preview shows it: Windows-1252
// text without a font file as before, any other text shaped, as the buttons
// draw them.
void DrawCentredLine(TextEngine& engine, TCanvas& canvas, int centreX, int centreY,
                     const QString& text, const QString& fontFile, TFont3D& font3D);

// A line's texture file that cannot be read, and the reason.
struct TUnreadableTexture {
    QString FileName;
    QString Message; // names the file
};

// The textures the buttons of `layouts` draw with (line 1 always, line 2
// when it has text) that cannot be read, each file once, in the order
// Default, Mouse Over, Mouse Down met. Their lines are drawn without them.
std::vector<TUnreadableTexture> UnreadableTextures(const TLayoutSet& layouts);

// The font files of the lines the buttons draw (line 1 always, line 2 when
// it has text) that cannot be read, each file once, in state order, as
// textures are told. Their lines are drawn in their families.
std::vector<TUnreadableTexture> UnreadableFontFiles(const TLayoutSet& layouts);

// Characters of a drawn line that no installed font has (nor its font
// file): drawn as the font's missing-glyph box.
struct TMissingCharacters {
    int State = bstDefault;
    int Line = 1;
    QString Characters; // each once, in text order
    QString Message;    // names the button, the line and the characters
};
// Every drawn line of `layouts` (line 1 always, line 2 when it has text)
// with characters that no font has, in state order.
std::vector<TMissingCharacters> MissingCharacters(const TLayoutSet& layouts);
// Characters as the messages name them: the characters (control characters
// escaped), then their code points, such as "ퟻ (U+D7FB)".
QString NamedCharacters(const QString& characters);

// The main window's text drawing: the engine with its glyph cache, the
// cache's settings component set to the main window's values, and
// TextFont3D, through which every line of every button is drawn.
class ButtonTextRenderer {
public:
    static constexpr int32_t kMemoryCacheSizeMax = 3000000;
    static constexpr int32_t kDiskCacheSizeMax = 0;
    static constexpr bool kUseDiskCache = false;
    static inline const QString kDiskCacheDirectory = QStringLiteral("FontCache3D");

    ButtonTextRenderer();
    ButtonTextRenderer(const ButtonTextRenderer&) = delete;
    ButtonTextRenderer& operator=(const ButtonTextRenderer&) = delete;

    void DrawTextLines(TCanvas& canvas, const TButtonLayout& layout,
                       const TStateExtras* extras = nullptr) {
        plk::DrawTextLines(engine_, canvas, layout, textFont3D_, TextureScale, extras);
    }

    // The scale of the buttons drawn: textures are repeated alike.
    int TextureScale = 1;

    TextEngine& Engine() { return engine_; }
    TSmoothFontManager3D& FontManager() { return manager_; }
    TFont3D& TextFont3D() { return textFont3D_; }

private:
    TextEngine engine_;
    TSmoothFontManager3D manager_; // after the engine: it is closed first
    TFont3D textFont3D_;
};

} // namespace plk
