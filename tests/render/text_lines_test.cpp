// A text line's settings mapped onto the canvas font and TFont3D, and the
// text steps of a button.
#include "model/layout_defaults.h"
#include "platform/imaging/picture_reader.h"
#include "render/composer.h"
#include "render/text_lines.h"
#include "support/test_support.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(ApplyTextStyle, MapsEverySettingInItsOwnWay) {
    TButtonLayout L = DefaultLayoutSet().Default;
    TTextEffectSettings& e = L.Text1Effect;
    e.FontName = QStringLiteral("Courier New");
    e.FontSize = 20;
    e.Bold = true;
    e.Italic = true;
    e.FontColor = clRed;
    e.CharacterMargin = 4;
    e.BorderColor = clAqua;
    e.BorderHeight = 2;
    e.Altitude = 5;
    e.UseGradient = true;
    e.GradientColor1 = clYellow;
    e.GradientColor2 = clNavy;
    // 0x10000 + 200 is 65736 and must come back as 200, so the value is cut to its low bits, not
    // clamped; in the same way 0x100 + 99 = 355 comes back as 99.
    e.ViewDirection = 0x10000 + 200; // low 16 bits
    e.ShadowDarkness = 0x100 + 99;   // low 8 bits

    TFont font;
    // Set before the call so that the checks can tell bits merged into the style from a style that
    // was overwritten.
    font.Style = fsUnderline | fsStrikeOut;
    font.Pitch = fpFixed;
    TFont3D f3d;
    ASSERT_TRUE(ApplyText1Style(L, font, f3d));
    EXPECT_EQ(font.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(font.Size(), 20);
    EXPECT_EQ(font.Style, fsBold | fsItalic | fsUnderline | fsStrikeOut); // other bits stay
    EXPECT_EQ(font.Pitch, fpFixed);                                       // not mapped: kept
    EXPECT_EQ(f3d.FrontColor(), clRed);
    EXPECT_EQ(f3d.CharacterMargin(), 4);
    EXPECT_EQ(f3d.Border().Color(), clAqua);
    EXPECT_EQ(f3d.Border().Height(), 2.0);
    EXPECT_EQ(f3d.Altitude(), 5.0);
    EXPECT_TRUE(f3d.Gradient().Active());
    EXPECT_EQ(f3d.Gradient().BeginColor(), clYellow);
    EXPECT_EQ(f3d.Gradient().EndColor(), clNavy);
    EXPECT_EQ(f3d.ViewDirection(), 200);
    EXPECT_EQ(f3d.Shadow().Color(), 99);
    EXPECT_TRUE(f3d.Bitmap().Empty());

    // Line 2 without bold or italic clears them; its empty name keeps the font's.
    L.Text2Effect.FontName = QString();
    ASSERT_TRUE(ApplyText2Style(L, font, f3d));
    EXPECT_EQ(font.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(font.Style, fsUnderline | fsStrikeOut);
    EXPECT_EQ(font.Size(), 16);
}

TEST(ApplyTextStyle, StoredIndicesFollowTheDialogsLists) {
    // One stored index goes into three settings at once, and each setting reads it by its own
    // list.
    struct Case {
        int stored;
        TSmoothFontSite site;
        TSmoothFontShadowStyle shadow;
        TSmoothFontGradientKind kind;
    };
    // An index outside the lists is no error: 7 and -1 give the same three results as 2. The
    // gradient kind has only two outcomes, vertical for 0 and horizontal for the rest.
    const Case cases[] = {
        {0, sfpFlying, sfssNone, sfgkVertical},     // "Horizontal" runs top to bottom
        {1, sfpLowered, sfssSharp, sfgkHorizontal}, // "Sharp" is stored as 1
        {2, sfpRaised, sfssDiffuse, sfgkHorizontal},  {7, sfpRaised, sfssDiffuse, sfgkHorizontal},
        {-1, sfpRaised, sfssDiffuse, sfgkHorizontal},
    };
    // Font and TFont3D are made anew for each row, so a row cannot pass on values left by the one
    // before.
    for (const Case& c : cases) {
        TButtonLayout L = DefaultLayoutSet().Default;
        L.Text1Effect.Site = c.stored;
        L.Text1Effect.ShadowStyle = c.stored;
        L.Text1Effect.GradientStyle = c.stored;
        TFont font;
        TFont3D f3d;
        ASSERT_TRUE(ApplyText1Style(L, font, f3d));
        EXPECT_EQ(f3d.Site(), c.site) << c.stored;
        EXPECT_EQ(f3d.Shadow().Style(), c.shadow) << c.stored;
        EXPECT_EQ(f3d.Gradient().Kind(), c.kind) << c.stored;
    }
}

// The renderer lives as long as one test, so its character sets and its TFont3D carry over from
// one DrawTextLines call to the next within that test. Several tests below depend on this; those
// that must not share state build their own renderer.
class TextLines : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    ButtonTextRenderer text;
    TBitmap work{150, 45};
    TButtonLayout L = DefaultLayoutSet().Default;

    void SetUp() override {
        work.Image().fill(Qt::white);
        // Set by the caller before DrawTextLines; the other bitmaps these tests draw text on get
        // the same brush.
        work.Canvas().Brush.Style = TBrushStyle::bsClear;
    }
    // Writes a 4 x 4 BMP of one colour, so any pixel of it identifies the texture. A second call
    // with the same name overwrites the file, which the tests of rereading use.
    QString Texture(const QString& name, QRgb colour) {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = tmp.path() + u'/' + name;
        EXPECT_TRUE(img.save(path, "BMP"));
        return path;
    }
    // Every set the engine holds, by style bits.
    std::vector<TFontStyles> SetStyles() {
        // Slots count from 1 and the walk stops at the first unused one, so the styles come in
        // slot order and the slots must be filled without gaps.
        std::vector<TFontStyles> styles;
        for (int slot = 1; text.Engine().SlotUsed(slot); ++slot)
            styles.push_back(text.Engine().CharSets().CharSet(slot)->Font.Style);
        return styles;
    }
};

// Read before anything is drawn: these are the values a new renderer starts with.
TEST_F(TextLines, MainWindowCacheSettings) {
    TSmoothFontManager3D& m = text.FontManager();
    EXPECT_EQ(m.MemoryCacheSizeMax(), 3000000);
    EXPECT_EQ(m.DiskCacheSizeMax(), 0);
    EXPECT_EQ(m.DiskCacheDirectory(), QStringLiteral("FontCache3D"));
    EXPECT_FALSE(m.UseDiskCache());
}

TEST_F(TextLines, EmptyLineTwoIsSkippedAndLineOneAlwaysDrawn) {
    L.Text2BackgroundFile = tmp.path() + QStringLiteral("/missing.bmp");
    text.DrawTextLines(work.Canvas(), L); // line 2 never applied
    // A deep copy, because the next drawing goes onto the same bitmap.
    QImage onlyLineOne = work.Image().copy();

    L.Text2 = QStringLiteral("Two");
    // Now line 2 is applied: its texture cannot be read, and it is drawn
    // without it.
    text.DrawTextLines(work.Canvas(), L);
    EXPECT_NE(work.Image(), onlyLineOne);

    // An empty line 1 still applies its style but draws nothing.
    TBitmap blank(150, 45);
    blank.Image().fill(Qt::white);
    blank.Canvas().Brush.Style = TBrushStyle::bsClear;
    L = DefaultLayoutSet().Default;
    L.Text1 = QString();
    L.Text1Effect.FontName = QStringLiteral("Courier New");
    const QImage before = blank.Image().copy();
    text.DrawTextLines(blank.Canvas(), L);
    EXPECT_EQ(blank.Image(), before);
    // With no pixel changed, the font name left on the canvas is the only sign that the style was
    // applied.
    EXPECT_EQ(blank.Canvas().Font.Name, QStringLiteral("Courier New"));
    EXPECT_NE(onlyLineOne, before);
}

// A texture that cannot be read leaves its line as if it had none: face
// colour or gradient, the other line and the rest of the button unchanged.
TEST_F(TextLines, UnreadableTextureDrawsTheLineWithoutIt) {
    const QString damaged = tmp.path() + QStringLiteral("/bad.bmp");
    // The content starts with the BMP signature "BM" but no valid header follows, so the file
    // exists and looks like a bitmap until it is decoded.
    ASSERT_TRUE(test::WriteFileBytes(damaged, "BM this is not a bitmap"));
    const QString missing = tmp.path() + QStringLiteral("/gone.bmp");
    const QString folder = tmp.path();
    struct Case {
        const char* what;
        int line;
        QString file;
        bool gradient;
    };
    const Case cases[] = {
        {"line 1 missing", 1, missing, false}, {"line 1 damaged", 1, damaged, true},
        {"line 1 a folder", 1, folder, false}, {"line 2 missing", 2, missing, true},
        {"line 2 damaged", 2, damaged, false},
    };
    for (const Case& c : cases) {
        TButtonLayout plain = L;
        plain.Text1 = QStringLiteral("One");
        plain.Text2 = QStringLiteral("Two");
        plain.Text2Top = 20;
        for (TTextEffectSettings* e : {&plain.Text1Effect, &plain.Text2Effect}) {
            e->UseGradient = c.gradient;
            e->GradientColor1 = clRed;
            e->GradientColor2 = clBlue;
        }
        // The two layouts differ in this one file name only, so any differing pixel comes from how
        // the texture is handled.
        TButtonLayout textured = plain;
        (c.line == 1 ? textured.Text1BackgroundFile : textured.Text2BackgroundFile) = c.file;
        // Each call has its own renderer and bitmap, so no character set or texture from one
        // drawing can influence the other.
        auto draw = [&](const TButtonLayout& layout) {
            ButtonTextRenderer renderer;
            TBitmap b(150, 45);
            b.Image().fill(Qt::white);
            b.Canvas().Brush.Style = TBrushStyle::bsClear;
            renderer.DrawTextLines(b.Canvas(), layout);
            EXPECT_TRUE(renderer.TextFont3D().Bitmap().Empty()) << c.what;
            return b.Image();
        };
        const QImage expected = draw(plain);
        EXPECT_EQ(draw(textured), expected) << c.what;
        QImage blank = expected;
        // Two blank images would be equal too; this makes sure that text was drawn.
        blank.fill(Qt::white);
        EXPECT_NE(expected, blank) << c.what;
    }
}

// Each unreadable texture a drawing would use is named once; line 2's only
// when it has text; readable ones are not named.
TEST_F(TextLines, UnreadableTexturesListsEachFileOnce) {
    const QString gone = tmp.path() + QStringLiteral("/gone.bmp");
    // The hex escape ends at the dot, so the name holds one control character, 0x1B. It must come
    // back unchanged in both FileName and Message.
    const QString damaged = tmp.path() + QStringLiteral("/bad\x1b.bmp");
    ASSERT_TRUE(test::WriteFileBytes(damaged, "BM this is not a bitmap"));
    // Never written to disk, so it would be listed if the file of a line without text were looked
    // at.
    const QString unused = tmp.path() + QStringLiteral("/unused.bmp");
    const QString good = Texture(QStringLiteral("good.bmp"), qRgb(1, 2, 3));

    TLayoutSet set = DefaultLayoutSet();
    set.Default.Text1BackgroundFile = good;
    set.Default.Text2BackgroundFile = unused; // line 2 has no text
    set.Over.Text1BackgroundFile = gone;
    set.Over.Text2 = QStringLiteral("Two");
    set.Over.Text2BackgroundFile = damaged;
    set.Down.Text1BackgroundFile = gone;
    set.Down.Text2 = QStringLiteral("Two");
    set.Down.Text2BackgroundFile = good;

    const std::vector<TUnreadableTexture> found = UnreadableTextures(set);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].FileName, gone);
    EXPECT_EQ(found[1].FileName, damaged);
    for (const TUnreadableTexture& t : found)
        EXPECT_TRUE(t.Message.contains(t.FileName)) << t.Message.toStdString();
    EXPECT_TRUE(UnreadableTextures(DefaultLayoutSet()).empty());
}

TEST_F(TextLines, LineTwoIsRegularAfterABoldLineOne) {
    TButtonLayout bold = L;
    bold.Text1Effect.Bold = true;
    text.DrawTextLines(work.Canvas(), bold);
    EXPECT_TRUE(work.Canvas().Font.Bold());

    TButtonLayout next = L;
    next.Text2 = QStringLiteral("Two");
    next.Text1Effect.Bold = true;
    text.DrawTextLines(work.Canvas(), next);
    // Sets: bold line 1, then the regular line 2 of the next button.
    EXPECT_EQ(SetStyles(), (std::vector<TFontStyles>{fsBold, 0}));
}

TEST_F(TextLines, TextureIsNotCarriedToTheNextLine) {
    L.Text2 = QStringLiteral("MMMM");
    L.Text2Top = 20;
    L.Text2BackgroundFile = Texture(QStringLiteral("red.bmp"), qRgb(255, 0, 0));
    L.Text1 = QStringLiteral("MMMM");
    L.Text1Effect.FontColor = clLime;
    text.DrawTextLines(work.Canvas(), L);
    EXPECT_TRUE(text.TextFont3D().Bitmap().Empty());
    int red = 0, lime = 0;
    for (int y = 0; y < work.Height(); ++y)
        for (int x = 0; x < work.Width(); ++x) {
            red += work.Pixel(x, y) == clRed;
            lime += work.Pixel(x, y) == clLime;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(lime, 20);
}

TEST_F(TextLines, TextureFileIsReadEachTimeTheLineIsApplied) {
    const QString path = Texture(QStringLiteral("t.bmp"), qRgb(255, 0, 0));
    L.Text1 = QStringLiteral("MMMM");
    L.Text1BackgroundFile = path;
    TFont font;
    ASSERT_TRUE(ApplyText1Style(L, font, text.TextFont3D()));
    EXPECT_EQ(text.TextFont3D().Bitmap().Pixel(0, 0), clRed);
    // Same path, same dimensions and so the same file size: a reader that went by name or size
    // alone would still return red.
    Texture(QStringLiteral("t.bmp"), qRgb(0, 0, 255));
    ASSERT_TRUE(ApplyText1Style(L, font, text.TextFont3D()));
    EXPECT_EQ(text.TextFont3D().Bitmap().Pixel(0, 0), clBlue);
}

// A batch draws every button anew, each line applying its texture: the file
// is decoded once for all of them, and for another composer (a batch's
// other thread) too, while it stays as it is.
TEST_F(TextLines, TextureIsDecodedOnceForABatch) {
    TLayoutSet set = DefaultLayoutSet();
    const QString path = Texture(QStringLiteral("batch.bmp"), qRgb(255, 0, 0));
    // Three states with two lines each, ten captions and two composers make 3 x 2 x 10 x 2 = 120
    // uses of this one file.
    for (TButtonLayout* state : {&set.Default, &set.Over, &set.Down}) {
        state->Text2 = QStringLiteral("MMMM");
        state->Text1BackgroundFile = path;
        state->Text2BackgroundFile = path;
    }
    const TSharedShape shape = SharedShapeOf(set.Default);
    // The counter belongs to no composer, so files loaded earlier may be in it; only the
    // difference is compared.
    const int64_t before = PictureFilesLoaded();
    // Both composers run in turn on this thread. What is checked is that the second one finds the
    // decoded picture, not that they can run at the same time.
    ButtonComposer composer, otherThread;
    TDisplayImages images;
    for (int caption = 0; caption < 10; ++caption) {
        for (TButtonLayout* state : {&set.Default, &set.Over, &set.Down})
            state->Text1 = QStringLiteral("Caption %1").arg(caption);
        ASSERT_TRUE(composer.RenderAll(set, shape, {}, images));
        ASSERT_TRUE(otherThread.RenderAll(set, shape, {}, images));
    }
    // Asked before the count is compared, so looking for unreadable files must not decode the
    // texture again either.
    EXPECT_TRUE(UnreadableTextures(set).empty());
    EXPECT_EQ(PictureFilesLoaded() - before, 1);
    EXPECT_EQ(composer.Text().TextFont3D().Bitmap().Pixel(0, 0), clRed);

    // Rewritten, it is decoded again and drawn as it is now.
    Texture(QStringLiteral("batch.bmp"), qRgb(0, 0, 255));
    ASSERT_TRUE(composer.RenderAll(set, shape, {}, images));
    // One more decode serves all six lines of this redraw.
    EXPECT_EQ(PictureFilesLoaded() - before, 2);
    EXPECT_EQ(composer.Text().TextFont3D().Bitmap().Pixel(0, 0), clBlue);
}

TEST_F(TextLines, PositionsOutsideTheButtonAreCut) {
    // On the 150 x 45 bitmap the first two positions lie far outside, (-30, -8) cuts the text at
    // the top left and (140, 40) leaves it 10 x 5 pixels. The loop compares nothing: the drawings
    // only have to run through.
    for (const TPoint at :
         {TPoint{-500, -500}, TPoint{1000, 10}, TPoint{-30, -8}, TPoint{140, 40}}) {
        L.Text1Left = at.X;
        L.Text1Top = at.Y;
        text.DrawTextLines(work.Canvas(), L);
    }
    work.Image().fill(Qt::white);
    const QImage before = work.Image().copy();
    // Text1Top is still 40 from the loop; a left edge of 1000 alone puts the line beyond the
    // bitmap.
    L.Text1Left = 1000;
    text.DrawTextLines(work.Canvas(), L);
    EXPECT_EQ(work.Image(), before);
}

TEST(ComposerText, DefaultButtonsShowTheirTextOverBodyAndPicture) {
    const TLayoutSet layouts = DefaultLayoutSet();
    const TSharedShape shape = SharedShapeOf(layouts.Default);
    TBitmap picture(6, 6);
    picture.Image().fill(Qt::red);
    const TButtonPictures pictures{&picture, &picture, &picture};

    ButtonComposer composer;
    TDisplayImages shown;
    ASSERT_TRUE(composer.RenderAll(layouts, shape, pictures, shown));

    ButtonComposer bodies;
    // The text step can be replaced. This one draws nothing and reports success, so RenderAll
    // completes with the body and picture only.
    bodies.DrawTextLines = [](TCanvas&, const TButtonLayout&) { return Status::Ok(); };
    TDisplayImages bodyOnly;
    ASSERT_TRUE(bodies.RenderAll(layouts, shape, pictures, bodyOnly));

    // The text lines drawn last, over what the body and picture steps left.
    ButtonTextRenderer text;
    for (int s : {bstDefault, bstOver, bstDown}) {
        // Works on a copy, since bodyOnly is compared again below to show that the text changed
        // the button.
        TBitmap expected = bodyOnly.ForState(s);
        expected.Canvas().Brush.Style = TBrushStyle::bsClear;
        text.DrawTextLines(expected.Canvas(), layouts.ForState(s));
        EXPECT_EQ(shown.ForState(s).Image(), expected.Image()) << s;
        EXPECT_NE(shown.ForState(s).Image(), bodyOnly.ForState(s).Image()) << s;
    }
    // One set per state's style (regular, bold, bold italic), kept for the
    // next redraw, which renders nothing.
    const int64_t rendered = composer.Text().Engine().Cache().GlyphsRendered();
    ASSERT_TRUE(composer.RenderAll(layouts, shape, pictures, shown));
    EXPECT_EQ(composer.Text().Engine().Cache().GlyphsRendered(), rendered);
    // Slots count from 1: three styles fill 1 to 3, and a free slot 4 shows that the second
    // RenderAll added no set.
    EXPECT_TRUE(composer.Text().Engine().SlotUsed(3));
    EXPECT_FALSE(composer.Text().Engine().SlotUsed(4));
}

} // namespace
} // namespace plk
