// The CSS page of a multiple export, byte for byte, and the settings that
// choose it.
#include "export/css_page.h"
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

// Unlike the older HTML page, this one keeps the LF line ends of the literal. Three images per
// link are switched by CSS rules alone, and srcset names the denser file beside the plain one.
const char* const kHorizontalAtTwiceTheDensity = R"page(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Plakorin Generated Document</title>
<style>
.buttons a { display: inline-block; line-height: 0; }
.buttons img { border: 0; }
.buttons .over, .buttons .down, .buttons a:hover .default, .buttons a:focus-visible .default { display: none; }
.buttons a:hover .over, .buttons a:focus-visible .over { display: inline; }
.buttons a:active .default, .buttons a:active .over { display: none; }
.buttons a:active .down { display: inline; }
</style>
</head>
<body>
<nav class="buttons">
<a href="your_link_here.html"><img class="default" src="PLdefault0.png" srcset="PLdefault0@2x.png 2x" width="150" height="45" alt="Buy Now"><img class="over" src="PLover0.png" srcset="PLover0@2x.png 2x" width="150" height="45" alt="Buy Now"><img class="down" src="PLdown0.png" srcset="PLdown0@2x.png 2x" width="150" height="45" alt="Buy Now"></a>
<a href="your_link_here.html"><img class="default" src="PLdefault1.png" srcset="PLdefault1@2x.png 2x" width="150" height="45" alt="Tom &amp; &quot;Jerry&quot; &lt;3 &#x420;"><img class="over" src="PLover1.png" srcset="PLover1@2x.png 2x" width="150" height="45" alt="Tom &amp; &quot;Jerry&quot; &lt;3 &#x420;"><img class="down" src="PLdown1.png" srcset="PLdown1@2x.png 2x" width="150" height="45" alt="Tom &amp; &quot;Jerry&quot; &lt;3 &#x420;"></a>
</nav>
</body>
</html>
)page";

TEST(CssPage, HorizontalPageAtTwiceTheDensity) {
    QByteArray expected(kHorizontalAtTwiceTheDensity);
    // The literal writes the Cyrillic letter as an entity to stay within ASCII. It occurs in the
    // three alt texts of the second button and is replaced before the comparison, because the page
    // must hold the letter itself.
    expected.replace("&#x420;", QStringLiteral("\u0420").toUtf8()); // UTF-8, not an entity
    const QByteArray page = CssPageBytes({"Buy{}Now", QStringLiteral("Tom & \"Jerry\" <3 \u0420")},
                                         "PL", ".png", 150, 45, THtmlOrientation::Horizontal, 2);
    EXPECT_EQ(page, expected);
    EXPECT_FALSE(page.contains('\r'));
    EXPECT_FALSE(page.contains("<script"));
}

// At scale 1 there is no srcset. The prefix "My Nav#" becomes "My%20Nav%23" in the sources, as a
// bare # would start a URL fragment. An empty caption leaves the alt texts empty, so the link gets
// the label "Button 1", counted from 1 although the files count from 0.
const char* const kVerticalAtOneDensity = R"page(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Plakorin Generated Document</title>
<style>
.buttons a { display: block; width: max-content; line-height: 0; }
.buttons img { border: 0; }
.buttons .over, .buttons .down, .buttons a:hover .default, .buttons a:focus-visible .default { display: none; }
.buttons a:hover .over, .buttons a:focus-visible .over { display: inline; }
.buttons a:active .default, .buttons a:active .over { display: none; }
.buttons a:active .down { display: inline; }
</style>
</head>
<body>
<nav class="buttons">
<a href="your_link_here.html" aria-label="Button 1"><img class="default" src="My%20Nav%23default0.gif" width="90" height="30" alt=""><img class="over" src="My%20Nav%23over0.gif" width="90" height="30" alt=""><img class="down" src="My%20Nav%23down0.gif" width="90" height="30" alt=""></a>
</nav>
</body>
</html>
)page";

TEST(CssPage, VerticalPageWithoutHighDensityImages) {
    EXPECT_EQ(CssPageBytes({""}, "My Nav#", ".gif", 90, 30, THtmlOrientation::Vertical, 1),
              QByteArray(kVerticalAtOneDensity));
}

TEST(CssPage, AltTextIsTheCaptionAsTheButtonShowsIt) {
    struct Case {
        const char* line;
        const char* alt;
    };
    // The first pair of braces becomes a space, then outer spaces go and runs of spaces shrink to
    // one: "  Go  {}  there  " gives "Go there". A later pair stays as text.
    const Case cases[] = {
        {"Home", "Home"},           {"Buy{}Now", "Buy Now"}, {"  Go  {}  there  ", "Go there"},
        {"{}Only two", "Only two"}, {"One{}", "One"},        {"a{}b{}c", "a b{}c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionAltText(c.line), QString::fromUtf8(c.alt)) << c.line;
    // Long captions are cut, here from 80 characters to 75.
    EXPECT_EQ(CaptionAltText(QString(80, 'x')), QString(75, 'x'));
}

class CssPageExport : public ::testing::Test {
protected:
    // Gives settings that the CSS page accepts for a horizontal or vertical table, so a test can
    // change one thing and know what caused the result. The table is set before ChooseCssPage is
    // called.
    TMultiExportSettings Css(TExportTable table) const {
        TMultiExportSettings s;
        s.Folder = dir.path();
        s.ImageType = 3;
        s.Table = table;
        ChooseCssPage(s);
        return s;
    }
    QTemporaryDir dir;
    const TLayoutSet layouts = OpenedAsEditorShowsIt(DefaultLayoutSet());
};

TEST_F(CssPageExport, TheRunWritesAllThreeStatesAndTheCssPage) {
    TMultiExportSettings s = Css(TExportTable::Vertical);
    s.Scale = 3;
    const TMultiExportOutcome out = ExportMultiple(layouts, {}, {"Buy{}Now"}, s);
    ASSERT_TRUE(out.Result) << out.Result.message().toStdString();
    // One caption has three states, each written at plain size and at the higher density, which
    // makes six images; the page is the seventh file.
    EXPECT_EQ(out.Written.size(), 7);
    // The page still gives 150 x 45 as the image size at scale 3, since the scale affects the
    // density of the files and not the size shown.
    EXPECT_EQ(test::ReadFileBytes(dir.filePath("PL.html")),
              CssPageBytes({"Buy{}Now"}, "PL", ".png", 150, 45, THtmlOrientation::Vertical, 3));
}

TEST_F(CssPageExport, SettingsTheCssPageCannotUseWriteNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(TMultiExportSettings&);
        const char* message;
    };
    const Case cases[] = {
        {"no layout", [](TMultiExportSettings& s) { s.Table = TExportTable::None; },
         "The CSS page needs a horizontal or vertical layout."},
        {"with a script", [](TMultiExportSettings& s) { s.Script = TScriptMode::Over; },
         "The CSS page has no rollover script."},
        {"without down images", [](TMultiExportSettings& s) { s.Images = TStateImages::Over; },
         "The CSS page needs the Mouse Over and Mouse Down images."},
        {"a quote in the prefix", [](TMultiExportSettings& s) { s.Prefix = "a\"b"; },
         "The file name prefix \"a\"b\" holds \"\"\", which the HTML page cannot refer to."},
    };
    for (const Case& c : cases) {
        // Settings are built afresh for each case, so one case's change cannot cause the next
        // one's refusal.
        TMultiExportSettings s = Css(TExportTable::Horizontal);
        c.change(s);
        const TMultiExportOutcome out = ExportMultiple(layouts, {}, {"a"}, s);
        EXPECT_EQ(out.Result.message(), QString::fromUtf8(c.message)) << c.what;
        // The folder is shared by the cases, so it must still be empty after each one. A check
        // made only after images were written would fail here.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << c.what;
    }
}

} // namespace
} // namespace plk
