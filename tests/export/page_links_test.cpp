// Links, titles, the current button and caption file names on both kinds
// of exported page.
#include "export/button_file_name.h"
#include "export/caption_lines.h"
#include "export/css_page.h"
#include "export/html_page.h"
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(CaptionFields, TabsSeparateCaptionLinkAndTitle) {
    struct Case {
        QString line, caption, link, title, pageLink;
    };
    // The first two tabs split the line, so a third stays in the title. Spaces and control
    // characters around the link go, while the space inside "a b.html" stays. A missing or empty
    // link stays empty in the fields; PageLink puts your_link_here.html in its place.
    const Case cases[] = {
        {"Home{}page\t/index.html\tStart page", "Home{}page", "/index.html", "Start page",
         "/index.html"},
        {"Home", "Home", "", "", "your_link_here.html"},
        {"Home\t", "Home", "", "", "your_link_here.html"},
        {"Home\t\tJust a title", "Home", "", "Just a title", "your_link_here.html"},
        {"Home\t  a b.html \t  t  ", "Home", "a b.html", "t", "a b.html"},
        {"\tx.html", "", "x.html", "", "x.html"},
        {"A\tb.html\tc\td", "A", "b.html", "c\td", "b.html"},
        {"A\t\x01 b.html\x1f", "A", "b.html", "", "b.html"},
    };
    for (const Case& c : cases) {
        const TCaptionFields f = SplitCaptionFields(c.line);
        EXPECT_EQ(f.Caption, c.caption) << c.line.toStdString();
        EXPECT_EQ(f.Link, c.link) << c.line.toStdString();
        EXPECT_EQ(f.Title, c.title) << c.line.toStdString();
        EXPECT_EQ(PageLink(f), c.pageLink) << c.line.toStdString();
    }
}

TEST(CaptionFields, ScriptAndDataLinksAreRefused) {
    // Letter case does not matter, and neither do spaces or control characters before the scheme,
    // since browsers drop those too.
    const QString refused[] = {
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "  JAVASCRIPT:x",
        QString("\x01\x1f javascript:x"),
        "vbscript:msgbox",
        "VBScript:x",
        "data:text/html,<script>x</script>",
        "DATA:,x",
    };
    for (const QString& link : refused)
        EXPECT_TRUE(RefusedLinkReason(link)) << link.toStdString();
    // The scheme counts at the start of the link and when spelled whole, so a file called
    // javascript.html, a fragment holding "javascript:" and "./data:x" pass. The link that spells
    // its j as a character reference passes because its ampersand is escaped on the page, which
    // keeps a browser from reading a j there.
    const QString allowed[] = {
        "/index.html",
        "https://example.com/",
        "mailto:me@example.com",
        "javascript.html",
        "java script:x",
        "&#106;avascript:x",
        "page.html#javascript:",
        "./data:x",
        "",
    };
    for (const QString& link : allowed)
        EXPECT_FALSE(RefusedLinkReason(link)) << link.toStdString();
    EXPECT_EQ(CaptionLineProblem("B\t javascript:x", 2),
              QString("Caption line 3: the link \"javascript:x\" is refused: a page links to web "
                      "pages and files, not to javascript: addresses."));
    EXPECT_FALSE(CaptionLineProblem("javascript:x", 0)) << "a caption, not a link";
}

TEST(HtmlAttribute, EscapesWhatWouldEndTheAttributeOrTheCodePage) {
    struct Case {
        QString text;
        bool ascii;
        QString escaped;
    };
    // With ascii set, characters beyond ASCII become decimal references, an emoji giving one,
    // 128512, for its two units; without it they stay. The control character is escaped even with
    // ascii off. Its literal is cut in two because C++ would read the b as part of the hex escape.
    const Case cases[] = {
        {"a&b<c>d\"e'f", false, "a&amp;b&lt;c&gt;d&quot;e&#39;f"},
        {"\" onmouseover=\"x", true, "&quot; onmouseover=&quot;x"},
        {QString::fromUtf8("Café €"), false, QString::fromUtf8("Café €")},
        {QString::fromUtf8("Café €"), true, "Caf&#233; &#8364;"},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), true, "&#128512;"},
        {QString("a\x01"
                 "b"),
         false, "a&#1;b"},
        {"/p?x=1&y=2", true, "/p?x=1&amp;y=2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlAttributeText(c.text, c.ascii), c.escaped) << c.text.toStdString();
}

// Starts from the plain button of that index and overrides the rest. With an empty stem the files
// are named from prefix and index, as PLdown2.png; with a stem they are named from it, as
// shop-2-default.png.
TPageButton Button(const QString& link, const QString& title, bool current = false,
                   const QString& stem = {}, int index = 0) {
    TPageButton b = PlainPageButton("PL", index);
    b.Link = link;
    b.Title = title;
    b.Current = current;
    b.Name.Stem = stem;
    return b;
}

// With a script the cells follow the script: the links, titles and names
// kept for them come back with their buttons, the plain ones between made
// from their places.
TEST(TablePageLinks, CellsCarryLinkTitleAndTheCurrentButton) {
    const QList<TPageButton> buttons = {
        Button("/index.html?a=1&b=2", "Start \"page\""),
        PlainPageButton("PL", 1),
        Button("your_link_here.html", "", true, {}, 2),
        Button(QString::fromUtf8("/café.html"), "", false, "shop-2", 3),
    };
    const QStringList lines = ExportHtmlPageLines(buttons, "PL", ".png", 150, 45,
                                                  THtmlOrientation::Horizontal, TScriptMode::Over);
    // The cells start two lines after the table's opening line and take two lines per button: 4 x
    // 2 = 8. indexOf gives -1 for a missing line, which the check below catches before the offsets
    // are used.
    const qsizetype table = lines.indexOf("<TABLE BORDER=0>");
    ASSERT_GT(table, 0);
    const QStringList cells = lines.mid(table + 2, 8);
    // The current button has no mouse handlers and shows its down image, yet it keeps its number,
    // so img3 still follows img2. Quotes and ampersands are escaped, and é becomes a decimal
    // reference.
    const QStringList expected = {
        "<TD><A HREF=\"/index.html?a=1&amp;b=2\" TITLE=\"Start &quot;page&quot;\" "
        "onMouseOver=\"imgOff('img0','PLover0')\" onMouseOut=\"imgOn('img0','PLgeneral0')\">",
        "<IMG NAME=\"img0\" ALIGN=LEFT SRC=\"PLdefault0.png\" Width=\"150\" HEIGHT =\"45\"BORDER=0>"
        "</A></TD>",
        "<TD><A HREF=\"your_link_here.html\" onMouseOver=\"imgOff('img1','PLover1')\" "
        "onMouseOut=\"imgOn('img1','PLgeneral1')\">",
        "<IMG NAME=\"img1\" ALIGN=LEFT SRC=\"PLdefault1.png\" Width=\"150\" HEIGHT =\"45\"BORDER=0>"
        "</A></TD>",
        "<TD><A HREF=\"your_link_here.html\" aria-current=\"page\">",
        "<IMG NAME=\"img2\" ALIGN=LEFT SRC=\"PLdown2.png\" Width=\"150\" HEIGHT =\"45\"BORDER=0>"
        "</A></TD>",
        "<TD><A HREF=\"/caf&#233;.html\" onMouseOver=\"imgOff('img3','shop-2-over')\" "
        "onMouseOut=\"imgOn('img3','shop-2-general')\">",
        "<IMG NAME=\"img3\" ALIGN=LEFT SRC=\"shop-2-default.png\" Width=\"150\" HEIGHT "
        "=\"45\"BORDER=0></A></TD>",
    };
    EXPECT_EQ(cells, expected);
    EXPECT_TRUE(lines.contains("img3over.src=\"shop-2-over.png\";"));
    // Two lines before the cells and eight of them put the row's end at offset 10.
    EXPECT_EQ(lines[table + 10], "</TR>");
    // Plain buttons alone give the page as it always was.
    QList<TPageButton> plain;
    for (int i = 0; i < 3; ++i)
        plain << PlainPageButton("PL", i);
    // Three script modes at two scales make six pages, compared line by line with those
    // ExportHtmlLines makes from a count alone.
    for (TScriptMode script : {TScriptMode::None, TScriptMode::Over, TScriptMode::OverDown})
        for (int scale : {1, 2})
            EXPECT_EQ(ExportHtmlPageLines(plain, "PL", ".gif", 150, 45, THtmlOrientation::Vertical,
                                          script, scale),
                      ExportHtmlLines(3, "PL", ".gif", 150, 45, THtmlOrientation::Vertical, script,
                                      scale));
}

TEST(TablePageLinks, TheCurrentButtonOffersItsLargeDownImage) {
    // A scale of 2 adds the @2x file in SRCSET, while width and height stay at 150 by 45. The down
    // image is used though the page has no script.
    const QStringList lines =
        ExportHtmlPageLines({Button("a.html", "", true, "home")}, "PL", ".png", 150, 45,
                            THtmlOrientation::Vertical, TScriptMode::None, 2);
    EXPECT_TRUE(lines.contains("<IMG ALIGN=LEFT SRC=\"home-down.png\" SRCSET=\"home-down@2x.png "
                               "2x\" Width=\"150\" HEIGHT =\"45\"BORDER=0></A></TD>"))
        << lines.join('\n').toStdString();
}

TEST(CssPageLinks, LinksTitlesNamesAndTheCurrentButton) {
    const QStringList captions = {"Home\t/index.html\tStart <page>", "\t\tContact us", "", "Shop"};
    // Matched to the captions by place, so both lists must run in the same order. The captions
    // give the alternative texts; the links and file names come from the buttons.
    const QList<TPageButton> buttons = {
        Button("/index.html", "Start <page>", false, "home"),
        Button("your_link_here.html", "Contact us", false, {}, 1),
        PlainPageButton("PL", 2),
        Button("shop.html", "", true, "shop", 3),
    };
    const QStringList lines =
        CssPageLines(captions, buttons, ".png", 150, 45, THtmlOrientation::Horizontal, 1);
    const QStringList links = lines.filter("<a ");
    ASSERT_EQ(links.size(), 4);
    EXPECT_EQ(links[0],
              "<a href=\"/index.html\" title=\"Start &lt;page&gt;\"><img class=\"default\" "
              "src=\"home-default.png\" width=\"150\" height=\"45\" alt=\"Home\"><img "
              "class=\"over\" src=\"home-over.png\" width=\"150\" height=\"45\" alt=\"Home\"><img "
              "class=\"down\" src=\"home-down.png\" width=\"150\" height=\"45\" alt=\"Home\"></a>");
    // No caption: named by its title, else by its place.
    EXPECT_TRUE(links[1].startsWith(
        "<a href=\"your_link_here.html\" title=\"Contact us\" aria-label=\"Contact us\">"));
    // With neither caption nor title, index 2 is announced as Button 3.
    EXPECT_TRUE(links[2].startsWith("<a href=\"your_link_here.html\" aria-label=\"Button 3\">"));
    // The current button gets a single image, that of its down state, instead of the three the
    // other buttons switch between.
    EXPECT_EQ(links[3], "<a href=\"shop.html\" aria-current=\"page\"><img class=\"current\" "
                        "src=\"shop-down.png\" width=\"150\" height=\"45\" alt=\"Shop\"></a>");
}

TEST(CaptionFileNames, CaptionsFoldToLowerCaseLettersDigitsAndHyphens) {
    struct Case {
        QString text, stem;
    };
    // Runs of other characters fold to one hyphen, with none at the ends; accented letters and the
    // ligature fold to plain ones. A stem holds at most 60 characters: 70 x's are cut to 60, while
    // 59 x's with " y" would end in a hyphen at 60, which goes and leaves 59.
    const Case cases[] = {
        {"Home", "home"},
        {"Home page", "home-page"},
        {QString::fromUtf8("Café Über Ça"), "cafe-uber-ca"},
        {QString::fromUtf8("Ångström"), "angstrom"},
        {QString::fromUtf8("\xEF\xAC\x81le"), "file"}, // the ligature fi
        {"  --Buy  Now!!  ", "buy-now"},
        {"C++ & C#", "c-c"},
        {"Route 66", "route-66"},
        {"a/b\\c:d*e", "a-b-c-d-e"},
        {QString::fromUtf8("日本"), ""},
        {"!!!", ""},
        {"", ""},
        {QString(70, 'x') + " y", QString(60, 'x')},
        {QString(59, 'x') + " y", QString(59, 'x')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionFileStem(c.text), c.stem) << c.text.toStdString();
}

TEST(CaptionFileNames, ALaterButtonOfATakenNameIsNumbered) {
    TCaptionFileNames names;
    const QStringList captions = {"Home", "home", "HOME!",    "Home 2", "",
                                  "Home", "?",    "button 5", "Shop"};
    QStringList stems;
    for (int i = 0; i < captions.size(); ++i)
        stems << names.Next(captions[i], i);
    // "Home 2" folds to home-2, which the second Home has taken, so it becomes home-2-2. The empty
    // caption at index 4 is named button-5 by its place, and the later caption "button 5" has to
    // make way as button-5-2. The numbering of home goes on to 4.
    EXPECT_EQ(stems, QStringList({"home", "home-2", "home-3", "home-2-2", "button-5", "home-4",
                                  "button-7", "button-5-2", "shop"}));
}

TEST(CaptionFileNames, ManyAlikeCaptionsGetNamesOfTheirOwn) {
    TCaptionFileNames names;
    QString last;
    // The first name is go, so the last of 200000 is go-200000. Trying the numbers from 2 again
    // for every caption would take about 20 billion tries in all, far too slow for a test.
    for (int i = 0; i < 200000; ++i)
        last = names.Next("Go", i);
    EXPECT_EQ(last, "go-200000");
}

class PageLinksExport : public ::testing::Test {
protected:
    // Fills the fields directly, so tests can pair scripts and images without going through the
    // dialog's rules.
    TMultiExportSettings Settings(TExportTable table, TScriptMode script, TStateImages images) {
        TMultiExportSettings s;
        s.Folder = dir.path();
        s.ImageType = 3;
        s.Table = table;
        s.Script = script;
        s.Images = images;
        return s;
    }
    QStringList Files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QTemporaryDir dir;
    const TLayoutSet layouts = OpenedAsEditorShowsIt(DefaultLayoutSet());
};

// The caption typed into the buttons is the first field alone.
TEST_F(PageLinksExport, OnlyTheCaptionFieldIsTyped) {
    TLayoutSet typed = layouts, plain = layouts;
    TypeCaption(typed, bstDefault, "Buy{}Now\t/buy.html\tBuy it");
    TypeCaption(plain, bstDefault, "Buy{}Now");
    EXPECT_EQ(WriteLayoutToControls(typed.Default, typed.Default).Text1, "Buy");
    EXPECT_EQ(WriteLayoutToControls(typed.Default, typed.Default).Text2, "Now");
    // Compares the records byte for byte. Both began as copies of layouts, so a link or title that
    // strayed into a field would make them differ.
    EXPECT_EQ(0, std::memcmp(&typed.Default, &plain.Default, sizeof(TButtonLayout)));
}

TEST_F(PageLinksExport, CaptionNamesAndTheCurrentButtonsDownImage) {
    TMultiExportSettings s =
        Settings(TExportTable::Horizontal, TScriptMode::None, TStateImages::Default);
    s.Names = TFileNames::Caption;
    // Counts from 1, so this is the second caption, Shop.
    s.Current = 2;
    s.Scale = 2;
    const TMultiExportOutcome out =
        ExportMultiple(layouts, {}, {"Home\t/\tStart", "Shop", "Home"}, s);
    ASSERT_TRUE(out.Result) << out.Result.message().toStdString();
    // Three default images and the down image of Shop, at two scales, make 8 files, and the page
    // is the ninth. The down image is written although Images asks for Default, because the page
    // shows it for the current button. The second Home takes the name home-2.
    EXPECT_EQ(Files(), QStringList({"PL.html", "home-2-default.png", "home-2-default@2x.png",
                                    "home-default.png", "home-default@2x.png", "shop-default.png",
                                    "shop-default@2x.png", "shop-down.png", "shop-down@2x.png"}));
    const QByteArray page = test::ReadFileBytes(dir.filePath("PL.html"));
    EXPECT_TRUE(page.contains("<TD><A HREF=\"/\" TITLE=\"Start\">"));
    EXPECT_TRUE(
        page.contains("<TD><A HREF=\"your_link_here.html\" aria-current=\"page\">\r\n"
                      "<IMG ALIGN=LEFT SRC=\"shop-down.png\" SRCSET=\"shop-down@2x.png 2x\""));
    EXPECT_TRUE(page.contains("SRC=\"home-2-default.png\""));
}

TEST_F(PageLinksExport, ACurrentButtonBeyondTheListWritesNothing) {
    TMultiExportSettings s =
        Settings(TExportTable::Vertical, TScriptMode::Over, TStateImages::Over);
    // Whether 3 is too high depends on the number of captions, so it has to be checked against the
    // list.
    s.Current = 3;
    const TMultiExportOutcome out = ExportMultiple(layouts, {}, {"A", "B"}, s);
    EXPECT_FALSE(out.Result);
    EXPECT_EQ(out.Result.message(), "The current button 3 is beyond the list's 2 captions.");
    EXPECT_TRUE(Files().isEmpty());
    // Without a page there is nowhere to mark a current button, so SettingsProblem refuses even 1.
    s.Table = TExportTable::None;
    s.Script = TScriptMode::None;
    s.Current = 1;
    EXPECT_TRUE(SettingsProblem(s));
}

// A refused link stops the batch before that caption's files: no page.
TEST_F(PageLinksExport, ARefusedLinkStopsTheBatchAndWritesNoPage) {
    const TMultiExportSettings s =
        Settings(TExportTable::Horizontal, TScriptMode::OverDown, TStateImages::OverDown);
    const TMultiExportOutcome out =
        ExportMultiple(layouts, {}, {"A\ta.html", "B\tjavascript:alert(1)", "C"}, s);
    ASSERT_FALSE(out.Result);
    EXPECT_TRUE(
        out.Result.message().startsWith("Caption line 2: the link \"javascript:alert(1)\""));
    // The three images of the first caption stay. The refused second caption has written nothing,
    // and C is not reached.
    EXPECT_EQ(Files(), QStringList({"PLdefault0.png", "PLdown0.png", "PLover0.png"}));
    // Without a page the link goes nowhere, and nothing is refused.
    const TMultiExportSettings none =
        Settings(TExportTable::None, TScriptMode::None, TStateImages::Default);
    EXPECT_TRUE(ExportMultiple(layouts, {}, {"B\tjavascript:alert(1)"}, none).Result);
}

// The streamed page, its cells kept aside while the script is written, is
// the page made whole.
TEST_F(PageLinksExport, TheStreamedPageWithLinksIsThePageMadeWhole) {
    const QStringList captions = {"Home\t/index.html\tStart", "Shop", "Home\tshop.html",
                                  "\t\tNo caption"};
    for (TScriptMode script : {TScriptMode::None, TScriptMode::Over, TScriptMode::OverDown}) {
        TMultiExportSettings s = Settings(TExportTable::Vertical, script, TStateImages::OverDown);
        s.Names = TFileNames::Caption;
        s.Current = 2;
        const TMultiExportOutcome out = ExportMultiple(layouts, {}, captions, s);
        ASSERT_TRUE(out.Result) << out.Result.message().toStdString();
        // Worked out by hand from the captions: Current 2 is index 1, the second Home becomes
        // home-2, and the empty caption at index 3 takes the name button-4.
        QList<TPageButton> buttons = {
            Button("/index.html", "Start", false, "home", 0),
            Button("your_link_here.html", "", true, "shop", 1),
            Button("shop.html", "", false, "home-2", 2),
            Button("your_link_here.html", "No caption", false, "button-4", 3)};
        // ExportHtmlLine turns each line into the page's bytes with its line end, so the whole
        // page can be compared with the file.
        QByteArray expected;
        for (const QString& line : ExportHtmlPageLines(buttons, "PL", ".png", 150, 45,
                                                       THtmlOrientation::Vertical, script))
            expected += ExportHtmlLine(line);
        EXPECT_EQ(test::ReadFileBytes(dir.filePath("PL.html")), expected) << int(script);
    }
}

} // namespace
} // namespace plk
