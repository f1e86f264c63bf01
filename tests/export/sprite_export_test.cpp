// The CSS page's sprites and its fragment for a strict Content-Security-
// Policy: what the sprites hold, the files' names, and the text of the
// style sheet and snippet.
#include "export/css_fragment.h"
#include "export/css_sprite.h"
#include "export/multi_export.h"
#include "export/sprite_sheet.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "platform/canvas_ascii_pictures.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

// A QImage made from a size starts with undefined pixels, so it is filled at once. The alpha in
// the colour counts only for a format that has alpha; in RGB32 it is ignored and the image is
// opaque.
QImage Filled(QSize size, QRgb colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// Three states of 3 by 2 make a sheet of 3 by 6, with the states starting at rows 0, 2 and 4.
TEST(SpriteSheet, StacksTheStatesPixelForPixel) {
    QImage over = Filled({3, 2}, 0xff00ff00);
    // One odd pixel in the last corner, so that a shifted or mirrored copy would not pass for the
    // plain green state.
    over.setPixel(2, 1, 0xff123456);
    QImage down = Filled({3, 2}, 0x00000000, QImage::Format_ARGB32); // transparent
    // Half transparent red on a clear ground shows that pixels are copied and not blended, since
    // blending would change this pixel's channels.
    down.setPixel(0, 0, 0x80ff0000);
    const QImage sheet = SpriteSheet({Filled({3, 2}, 0xff0000ff), over, down});
    ASSERT_EQ(sheet.size(), QSize(3, 6));
    EXPECT_EQ(sheet.format(), QImage::Format_ARGB32); // one state has alpha
    // The opaque state is expected with full alpha once the sheet has an alpha channel.
    EXPECT_EQ(sheet.copy(0, 0, 3, 2), Filled({3, 2}, 0xff0000ff, QImage::Format_ARGB32));
    EXPECT_EQ(sheet.copy(0, 2, 3, 2), over.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(sheet.copy(0, 4, 3, 2), down);
    // With no alpha in any state the sheet keeps the format without it.
    EXPECT_EQ(SpriteSheet({Filled({3, 2}, 1), over, over}).format(), QImage::Format_RGB32);
    // States of different sizes make no sheet.
    EXPECT_TRUE(SpriteSheet({Filled({3, 2}, 1), Filled({3, 3}, 1), down}).isNull());
    // Three null images are all of the same empty size, so comparing sizes alone would not turn
    // them away.
    EXPECT_TRUE(SpriteSheet({QImage(), QImage(), QImage()}).isNull());
}

// Shared by the tests that export the CSS page, with one temporary folder and unchanged layouts
// for each test.
class SpriteExport : public ::testing::Test {
protected:
    // The folder is a parameter because several tests write to more than one and compare the
    // results.
    TMultiExportSettings Css(const QString& folder, int scale = 1) const {
        TMultiExportSettings s;
        s.Folder = folder;
        s.ImageType = 3; // PNG
        s.Table = TExportTable::Horizontal;
        s.Scale = scale;
        // Makes these the settings of the CSS page, without which Sprite and Fragment are refused,
        // as SpritesAndTheFragmentNeedTheCssPage shows.
        ChooseCssPage(s);
        return s;
    }
    // Sorted by name, so expected lists must be in name order and not in the order of writing.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    QTemporaryDir dir;
    const TLayoutSet layouts = OpenedAsEditorShowsIt(DefaultLayoutSet());
};

// Exports the same captions twice, once as separate state images and once as sprites, then cuts
// each sheet apart and compares every part with the image of its state.
TEST_F(SpriteExport, EachSpriteIsTheThreeStateImagesAtTheirOffsets) {
    // A picture on the Over button alone, so that the states differ in
    // more than colour and a state in the wrong place shows.
    TBitmap picture =
        test::FromPicture({"yrry", "rggr"}, {{'y', clYellow}, {'r', clRed}, {'g', clLime}});
    picture.TransparentColor = clYellow;
    TLayoutSet placed = layouts;
    placed.Over.ImageX = 4;
    placed.Over.ImageY = 6;
    const TButtonPictures pictures{nullptr, &picture, nullptr};
    // The empty caption still makes a button, so it has a sprite to check at index 2.
    const QStringList captions{"Buy{}Now", "Go", ""};
    for (int scale : {1, 2}) {
        QTemporaryDir statesDir;
        TMultiExportSettings states = Css(statesDir.path(), scale);
        states.TransparentCorners = true;
        ASSERT_TRUE(ExportMultiple(placed, pictures, captions, states, {}, 2).Result);
        QTemporaryDir spritesDir;
        // Copied from the first run's settings so that the two differ only in folder and in
        // Sprite; any other difference could change the pixels.
        TMultiExportSettings sprites = states;
        sprites.Folder = spritesDir.path();
        sprites.Sprite = true;
        ASSERT_TRUE(ExportMultiple(placed, pictures, captions, sprites, {}, 2).Result);
        for (int k = 0; k < captions.size(); ++k) {
            // At scale 2 this checks the 1x sheet and the "@2x" one. At scale 1 the list is {1, 1}
            // and the same sheet is checked twice.
            for (int at : {1, scale}) {
                // Sheet and state image may be read back in different formats, which QImage
                // equality counts as a difference, so both are brought to ARGB32.
                const QImage sheet =
                    QImage(spritesDir.filePath(ExportSpriteName("PL", k, ".png", at)))
                        .convertToFormat(QImage::Format_ARGB32);
                const QSize size(150 * at, 45 * at);
                // Three buttons high: 150 by 135 at 1x and 300 by 270 at 2x. The parts are cut out
                // by this size, so a wrong one ends the test.
                ASSERT_EQ(sheet.size(), QSize(size.width(), 3 * size.height())) << k << " " << at;
                for (int state : {bstDefault, bstOver, bstDown}) {
                    const QImage written = QImage(ExportImageFileName(states, state, k, at))
                                               .convertToFormat(QImage::Format_ARGB32);
                    // The states count from 1, so Default starts at row 0, and Down at 2x starts
                    // at row (3 - 1) * 90 = 180.
                    EXPECT_EQ(
                        sheet.copy(0, (state - 1) * size.height(), size.width(), size.height()),
                        written)
                        << "caption " << k << " state " << state << " at " << at;
                }
            }
        }
    }
}

// The sum of channel differences of two images of one size.
qint64 Distance(const QImage& a, const QImage& b) {
    // One common format lets images with and without alpha be compared. The loops run over the
    // first image's size, so the second must be at least as large.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            // An opaque red pixel against an opaque yellow one adds 255, all of it from green;
            // equal pixels add 0.
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum;
}

TEST_F(SpriteExport, EveryTypeABrowserShowsMakesSprites) {
    struct Case {
        int imageType;
        bool transparent;
        bool lossless; // else: each part nearest its own state
    };
    // Transparent corners are asked only of GIF and WebP; the JPEG and BMP cases leave them off.
    const Case cases[] = {
        {0, false, false}, // JPEG
        {2, false, true},  // BMP
        {5, true, false},  // GIF: a palette of the sheet's colours
        {7, true, true},   // WebP

    };
    // Different backgrounds set the states far apart, which the nearest-state check below relies
    // on: states that looked almost alike could not be told apart after a lossy save.
    TLayoutSet coloured = layouts;
    coloured.Over.BackgroundColor = clYellow;
    coloured.Down.BackgroundColor = clRed;
    for (const Case& c : cases) {
        QTemporaryDir statesDir, spritesDir;
        TMultiExportSettings states = Css(statesDir.path());
        states.ImageType = c.imageType;
        states.TransparentCorners = c.transparent;
        TMultiExportSettings sprites = states;
        sprites.Folder = spritesDir.path();
        sprites.Sprite = true;
        ASSERT_TRUE(ExportMultiple(coloured, {}, {"Buy{}Now"}, states).Result);
        ASSERT_TRUE(ExportMultiple(coloured, {}, {"Buy{}Now"}, sprites).Result);
        const QString extension = QLatin1String(states.Type().Extension);
        // Read as a browser would: with what alpha the file holds.
        const QImage sheet = QImage::fromData(
            test::ReadFileBytes(spritesDir.filePath(ExportSpriteName("PL", 0, extension))));
        ASSERT_EQ(sheet.size(), QSize(150, 135)) << extension.toStdString();
        // Indexed by state - 1, so part i and written image i belong to the same state.
        std::array<QImage, 3> parts, written;
        for (int state : {bstDefault, bstOver, bstDown}) {
            parts[size_t(state - 1)] = sheet.copy(0, (state - 1) * 45, 150, 45);
            written[size_t(state - 1)] =
                QImage::fromData(test::ReadFileBytes(ExportImageFileName(states, state, 0)));
            ASSERT_EQ(written[size_t(state - 1)].size(), QSize(150, 45));
        }
        // The corners stay transparent in each part, where its state has them.
        for (size_t i = 0; c.transparent && i < 3; ++i) {
            // Counts pixels that are fully clear both in the part and in its own state's image.
            // One is enough, as a lossy type need not keep the same pixels clear in both files.
            int clear = 0;
            for (int y = 0; y < 45; ++y)
                for (int x = 0; x < 150; ++x)
                    clear +=
                        qAlpha(parts[i].pixel(x, y)) == 0 && qAlpha(written[i].pixel(x, y)) == 0;
            EXPECT_GT(clear, 0) << extension.toStdString() << " part " << i;
        }
        for (size_t i = 0; i < 3; ++i) {
            if (c.lossless) {
                // A distance of 0 means that every channel of every pixel agrees, whatever formats
                // the two files were read in.
                EXPECT_EQ(Distance(parts[i], written[i]), 0) << extension.toStdString() << i;
                continue;
            }
            for (size_t j = 0; j < 3; ++j) {
                if (j == i) continue;
                // A lossy part may differ from its own image, but it must be strictly nearer to it
                // than to either of the others, so two states swapped on the sheet would fail.
                EXPECT_LT(Distance(parts[i], written[i]), Distance(parts[i], written[j]))
                    << extension.toStdString() << " part " << i << " state " << j;
            }
        }
    }
}

// The plan, the reported files and the folder's contents must all agree with one list of names.
TEST_F(SpriteExport, FilesAreNamedAsPlannedAndWrittenInOrder) {
    struct Case {
        bool sprite, fragment;
        int scale;
        QStringList names;
    };
    // Images come first, caption by caption, each 1x sprite just before its high density one. The
    // fragment replaces PL.html with a style sheet and a snippet, in that order, whether or not
    // there are sprites.
    const Case cases[] = {
        {true, false, 1, {"PLsprite0.png", "PLsprite1.png", "PL.html"}},
        {true,
         true,
         2,
         {"PLsprite0.png", "PLsprite0@2x.png", "PLsprite1.png", "PLsprite1@2x.png", "PL.css",
          "PL-snippet.html"}},
        {false,
         true,
         1,
         {"PLdefault0.png", "PLover0.png", "PLdown0.png", "PLdefault1.png", "PLover1.png",
          "PLdown1.png", "PL.css", "PL-snippet.html"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir out;
        TMultiExportSettings s = Css(out.path(), c.scale);
        s.Sprite = c.sprite;
        s.Fragment = c.fragment;
        QStringList planned;
        // Planned for two buttons, to match the two captions exported below.
        for (const TExportFile& f : PlanExportFiles(s, 2))
            planned << QFileInfo(f.FileName).fileName();
        EXPECT_EQ(planned, c.names);
        const TMultiExportOutcome outcome = ExportMultiple(layouts, {}, {"a", "b"}, s);
        ASSERT_TRUE(outcome.Result) << outcome.Result.message().toStdString();
        QStringList written;
        for (const QString& f : outcome.Written)
            written << QFileInfo(f).fileName();
        EXPECT_EQ(written, c.names);
        // The folder is listed by name, not by order of writing: PL-snippet.html comes before
        // PL.css there, since '-' sorts before '.'. Comparing whole lists also catches a leftover
        // file.
        QStringList sorted = c.names;
        sorted.sort();
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files, QDir::Name), sorted);
    }
}

TEST_F(SpriteExport, SpritesAndTheFragmentNeedTheCssPage) {
    // Filled in by hand without ChooseCssPage, so the table and the three states are chosen but
    // these are not the CSS page's settings.
    TMultiExportSettings s;
    s.Folder = dir.path();
    s.Table = TExportTable::Horizontal;
    s.Images = TStateImages::OverDown;
    // Sets exactly one of the two options in each round, so each has to be refused by itself.
    for (bool sprite : {false, true}) {
        s.Sprite = sprite;
        s.Fragment = !sprite;
        // When no problem is reported, value_or gives an empty string and the comparison fails
        // with a readable message.
        EXPECT_EQ(SettingsProblem(s).value_or(""),
                  "Sprites and the page fragment are made for the CSS page only.");
        EXPECT_FALSE(ExportMultiple(layouts, {}, {"a"}, s).Result);
    }
    EXPECT_TRUE(Files().isEmpty());
}

// What a strict Content-Security-Policy blocks: inline style and script,
// and event handler attributes.
void ExpectNothingInline(const QByteArray& text) {
    // The text is lowered first so that onMouseOver is found too. " on" matches any word starting
    // with those letters after a space, so a caption such as "Turn on" would fail here; the
    // captions used with this check must avoid it.
    for (const char* blocked : {"style=", "<style", "<script", "javascript:", " on"})
        EXPECT_FALSE(text.toLower().contains(blocked)) << blocked << " in\n" << text.data();
}

TEST_F(SpriteExport, TheFragmentHoldsNoInlineStyleOrScript) {
    for (bool sprite : {false, true}) {
        QTemporaryDir out;
        TMultiExportSettings s = Css(out.path(), 2);
        // A space, '#' and '?' all have to be escaped in a URL, where a bare '#' would begin a
        // fragment and a bare '?' a query. They become %20, %23 and %3F in the links, while the
        // files on disk keep the plain prefix.
        s.Prefix = "my #1?";
        s.Sprite = sprite;
        s.Fragment = true;
        ASSERT_TRUE(ExportMultiple(layouts, {}, {"Buy{}Now", ""}, s).Result);
        const QByteArray sheet = test::ReadFileBytes(out.filePath("my #1?.css"));
        const QByteArray snippet = test::ReadFileBytes(out.filePath("my #1?-snippet.html"));
        ExpectNothingInline(sheet);
        ExpectNothingInline(snippet);
        // The snippet is pasted into a page that already has its own head and body.
        EXPECT_FALSE(snippet.contains("<head") || snippet.contains("<body"));
        // The snippet does not load the style sheet itself, so its opening comment gives the link
        // element to add, with the escaped file name.
        EXPECT_TRUE(snippet.startsWith(
            "<!-- Plakorin buttons: put <link rel=\"stylesheet\" href=\"my%20%231%3F.css\"> in "
            "the page's head. -->\n<nav class=\"buttons\">\n"));
        EXPECT_TRUE(snippet.endsWith("</nav>\n"));
        EXPECT_TRUE(sheet.contains(".buttons a:focus-visible"));
        // The style sheet is a file of its own, so no markup, such as a style tag, may end up in
        // it.
        EXPECT_FALSE(sheet.contains('<'));
        if (sprite) {
            EXPECT_TRUE(snippet.contains("<a href=\"your_link_here.html\" class=\"sprite0\">"
                                         "<span class=\"label\">Buy Now</span></a>\n"));
            // An empty caption would leave the link without a name, so the label is made from the
            // button's position counted from 1: index 1 gives "Button 2".
            EXPECT_TRUE(snippet.contains("<span class=\"label\">Button 2</span>"));
            // A browser skips a declaration it cannot read and otherwise the last one wins, so the
            // plain url has to come first, then the prefixed image-set, then the standard one.
            EXPECT_TRUE(sheet.contains(
                ".buttons .sprite1 { background-image: url(\"my%20%231%3Fsprite1.png\"); "
                "background-image: -webkit-image-set(url(\"my%20%231%3Fsprite1.png\") 1x, "
                "url(\"my%20%231%3Fsprite1@2x.png\") 2x); background-image: "
                "image-set(url(\"my%20%231%3Fsprite1.png\") 1x, "
                "url(\"my%20%231%3Fsprite1@2x.png\") 2x); }\n"));
            // Given in 1x pixels, 150 by 3 * 45. It shrinks the "@2x" sheet of 300 by 270 to the
            // same size, so one set of offsets serves both densities.
            EXPECT_TRUE(sheet.contains("background-size: 150px 135px;"));
            // The current page's button shows the Down state, the third on the sheet, which starts
            // 2 * 45 = 90 pixels down.
            EXPECT_TRUE(sheet.contains(".buttons a:active, .buttons a[aria-current=\"page\"] "
                                       "{ background-position: 0 -90px; }"));
        } else {
            // Without sprites the snippet refers to the separate state images directly.
            EXPECT_TRUE(snippet.contains("src=\"my%20%231%3Fover0.png\""));
        }
    }
}

// A caption line may hold up to three parts separated by tabs here: the text, the link and the
// title.
TEST_F(SpriteExport, SpritesTakeTheCaptionsLinksTitlesNamesAndTheCurrentButton) {
    TMultiExportSettings s = Css(dir.path());
    s.Sprite = true;
    s.Fragment = true;
    // Files are named after the captions, so "Shop{}Now" gives shop-now, and the empty third
    // caption falls back to its position, button-3.
    s.Names = TFileNames::Caption;
    // Counted from 1, so 2 marks "Shop Now", whose class is sprite1 because classes count from 0.
    s.Current = 2;
    ASSERT_TRUE(ExportMultiple(layouts, {},
                               {"Home\t/index.html\tStart page", "Shop{}Now\t/shop.html", ""}, s)
                    .Result);
    EXPECT_EQ(Files(), QStringList({"PL-snippet.html", "PL.css", "button-3-sprite.png",
                                    "home-sprite.png", "shop-now-sprite.png"}));
    const QByteArray snippet = test::ReadFileBytes(dir.filePath("PL-snippet.html"));
    const QByteArray sheet = test::ReadFileBytes(dir.filePath("PL.css"));
    // The class follows the button's index even when the file is named after the caption.
    EXPECT_TRUE(snippet.contains("<a href=\"/index.html\" title=\"Start page\" class=\"sprite0\">"
                                 "<span class=\"label\">Home</span></a>\n"));
    // This caption gives no title, so no title attribute appears, and aria-current marks it as the
    // current button.
    EXPECT_TRUE(snippet.contains("<a href=\"/shop.html\" aria-current=\"page\" "
                                 "class=\"sprite1\"><span class=\"label\">Shop Now</span></a>\n"));
    // At scale 1 there is only one image to offer, so the rule is a single url without image-set.
    EXPECT_TRUE(
        sheet.contains(".buttons .sprite1 { background-image: url(\"shop-now-sprite.png\"); }\n"));
    ExpectNothingInline(snippet);
}

TEST_F(SpriteExport, TheSpritePageNamesEachLinkAndSizesItsSprite) {
    QStringList lines;
    // The writer hands each line to the callback, which appends to a local list captured by
    // reference, so the list has to outlive the writer.
    CssSpriteWriter page("PL", ".png", 120, 30, THtmlOrientation::Vertical, 3,
                         [&](const QString& line) { lines << line; });
    // '&' and '<' must be escaped in the label, and "{}" becomes a space.
    page.AddButton(0, QStringLiteral("Tom & Jerry{}<3"));
    page.Finish();
    // Joined only after Finish, so the checks see the complete page.
    const QString text = lines.join('\n');
    // The size comes from the constructor's 120 by 30, which makes the background 3 * 30 = 90
    // high.
    EXPECT_TRUE(text.contains(".buttons a { display: block; position: relative; width: 120px; "
                              "height: 30px; vertical-align: top; background-repeat: no-repeat; "
                              "background-position: 0 0; background-size: 120px 90px; }"));
    EXPECT_TRUE(text.contains(
        ".buttons a:hover, .buttons a:focus-visible { background-position: 0 -30px; }"));
    // The style attribute is enclosed in double quotes, so the urls inside it use single ones,
    // unlike those in the separate style sheet.
    EXPECT_TRUE(text.contains(
        "<a href=\"your_link_here.html\" style=\"background-image: url('PLsprite0.png'); "
        "background-image: -webkit-image-set(url('PLsprite0.png') 1x, url('PLsprite0@3x.png') "
        "3x); background-image: image-set(url('PLsprite0.png') 1x, url('PLsprite0@3x.png') 3x);\">"
        "<span class=\"label\">Tom &amp; Jerry &lt;3</span></a>"));
    EXPECT_FALSE(text.contains("<script"));
    EXPECT_EQ(lines.last(), "</html>");
}

TEST_F(SpriteExport, ASnippetThatCannotBeCreatedIsNamedAndLeavesNoStyleSheet) {
    TMultiExportSettings s = Css(dir.path());
    s.Fragment = true;
    // A folder that already has the snippet's name keeps a file of that name from being created,
    // without relying on access rights.
    ASSERT_TRUE(QDir(dir.path()).mkdir("PL-snippet.html"));
    const TMultiExportOutcome outcome = ExportMultiple(layouts, {}, {"a", "b"}, s);
    EXPECT_EQ(outcome.FailedFile, dir.filePath("PL-snippet.html"));
    EXPECT_EQ(outcome.Result.message(), "Cannot create file " + dir.filePath("PL-snippet.html"));
    // The first button's images, before the fragment was begun; nothing of it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"PLdefault0.png", "PLdown0.png", "PLover0.png"}));
}

TEST_F(SpriteExport, AFragmentStoppedBeforeItsEndLeavesNoFileOfIt) {
    TMultiExportSettings s = Css(dir.path());
    s.Sprite = true;
    s.Fragment = true;
    // Counted by reference in the progress callback, which returns true twice and false on the
    // third call; false asks the export to stop.
    int calls = 0;
    // Two captions, one sprite each; the third call comes before the
    // fragment is put in place.
    const TMultiExportOutcome outcome =
        ExportMultiple(layouts, {}, {"a", "b"}, s, [&](int, int) { return ++calls < 3; });
    EXPECT_TRUE(outcome.Cancelled);
    // Exactly three, so the callback is not called again once it has asked to stop.
    EXPECT_EQ(calls, 3);
    // The finished sprites stay, but neither the style sheet nor the snippet exists, not even as a
    // hidden temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"PLsprite0.png", "PLsprite1.png"}));
}

} // namespace
} // namespace plk
