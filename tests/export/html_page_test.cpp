// The exported HTML page, byte for byte.
#include "export/html_page.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

// Expected pages are written with LF here; the file has CR LF after every line.
QByteArray Crlf(const char* text) {
    QByteArray b(text);
    // This expects text with bare LF. Text that already had CR LF would end up with a doubled CR.
    b.replace("\n", "\r\n");
    return b;
}

// The spacing in HEIGHT ="45"BORDER=0 is part of the expected bytes, so tidying it here breaks the
// comparison.
const char* const kOneCaptionNoScript = R"page(<HTML>
<HEAD>
<TITLE>Plakorin Generated Document</TITLE></HEAD>
<BODY>

<TABLE BORDER=0>
<TR>
<TD><A HREF="your_link_here.html">
<IMG ALIGN=LEFT SRC="PLdefault0.gif" Width="150" HEIGHT ="45"BORDER=0></A></TD>
</TR>
</TABLE>

</BODY>
</HTML>
)page";

TEST(HtmlPage, OneCaptionWithoutScriptIsTheSameInBothOrientations) {
    // A single caption gives one row with one cell, so there is nothing for the orientation to
    // change.
    for (THtmlOrientation o : {THtmlOrientation::Horizontal, THtmlOrientation::Vertical}) {
        const QByteArray page = ExportHtmlBytes(1, "PL", ".gif", 150, 45, o, TScriptMode::None);
        EXPECT_EQ(page, Crlf(kOneCaptionNoScript));
        // The page has 14 lines including its two empty ones, and the last line is ended too.
        EXPECT_EQ(page.count("\r\n"), 14);
    }
}

// In the script imgOff shows the over image and imgOn brings back the default one, so onMouseOver
// calls imgOff. The functions build a variable name from their first argument: "img0" with
// "over.src" reads img0over.src, which is why the IMG name and the preload variables must share
// the same prefix. The second argument in the handlers is not used by them.
const char* const kTwoCaptionsOverHorizontal = R"page(<HTML>
<HEAD>
<SCRIPT LANGUAGE="JavaScript">
<!--
if (document.images) {
img0default=new Image(150,45);
img0default.src="PLdefault0.png";
img0over=new Image(150,45);
img0over.src="PLover0.png";

img1default=new Image(150,45);
img1default.src="PLdefault1.png";
img1over=new Image(150,45);
img1over.src="PLover1.png";

}

function imgOn(imgName) {
if (document.images) {
document[imgName].src=eval (imgName + "default.src");
}
}
function imgOff(imgName) {
if (document.images) {
document[imgName].src=eval (imgName +"over.src");
}
}
// -->
</SCRIPT>
<TITLE>Plakorin Generated Document</TITLE></HEAD>
<BODY>

<TABLE BORDER=0>
<TR>
<TD><A HREF="your_link_here.html" onMouseOver="imgOff('img0','PLover0')" onMouseOut="imgOn('img0','PLgeneral0')">
<IMG NAME="img0" ALIGN=LEFT SRC="PLdefault0.png" Width="150" HEIGHT ="45"BORDER=0></A></TD>
<TD><A HREF="your_link_here.html" onMouseOver="imgOff('img1','PLover1')" onMouseOut="imgOn('img1','PLgeneral1')">
<IMG NAME="img1" ALIGN=LEFT SRC="PLdefault1.png" Width="150" HEIGHT ="45"BORDER=0></A></TD>
</TR>
</TABLE>

</BODY>
</HTML>
)page";

// A mouse-over script never shows a down image, which was not written: it
// preloads only the default and over images.
TEST(HtmlPage, TwoCaptionsMouseOverOnly) {
    EXPECT_EQ(
        ExportHtmlBytes(2, "PL", ".png", 150, 45, THtmlOrientation::Horizontal, TScriptMode::Over),
        Crlf(kTwoCaptionsOverHorizontal));
}

// With an empty prefix the file names start with the state, as in default0.jpg. The vertical
// layout gives each caption its own row, and the third script mode adds a down image to the
// preloads and an onMouseDown handler to each link.
const char* const kEmptyPrefixOverDownVertical = R"page(<HTML>
<HEAD>
<SCRIPT LANGUAGE="JavaScript">
<!--
if (document.images) {
img0default=new Image(90,30);
img0default.src="default0.jpg";
img0over=new Image(90,30);
img0over.src="over0.jpg";
img0down=new Image(90,30);
img0down.src="down0.jpg";

img1default=new Image(90,30);
img1default.src="default1.jpg";
img1over=new Image(90,30);
img1over.src="over1.jpg";
img1down=new Image(90,30);
img1down.src="down1.jpg";

}

function imgOn(imgName) {
if (document.images) {
document[imgName].src=eval (imgName + "default.src");
}
}
function imgOff(imgName) {
if (document.images) {
document[imgName].src=eval (imgName +"over.src");
}
}
function imgDown(imgName) {
if (document.images) {
document[imgName].src=eval (imgName + "down.src");
}
}
// -->
</SCRIPT>
<TITLE>Plakorin Generated Document</TITLE></HEAD>
<BODY>

<TABLE BORDER=0>
<TR>
<TD><A HREF="your_link_here.html" onMouseOver="imgOff('img0','over0')" onMouseOut="imgOn('img0','general0')" onMouseDown="imgDown('img0','down0')">
<IMG NAME="img0" ALIGN=LEFT SRC="default0.jpg" Width="90" HEIGHT ="30"BORDER=0></A></TD>
</TR>
<TR>
<TD><A HREF="your_link_here.html" onMouseOver="imgOff('img1','over1')" onMouseOut="imgOn('img1','general1')" onMouseDown="imgDown('img1','down1')">
<IMG NAME="img1" ALIGN=LEFT SRC="default1.jpg" Width="90" HEIGHT ="30"BORDER=0></A></TD>
</TR>
</TABLE>

</BODY>
</HTML>
)page";

TEST(HtmlPage, EmptyPrefixMouseOverAndDownVertical) {
    EXPECT_EQ(
        ExportHtmlBytes(2, "", ".jpg", 90, 30, THtmlOrientation::Vertical, TScriptMode::OverDown),
        Crlf(kEmptyPrefixOverDownVertical));
}

TEST(HtmlPage, TableWritersAppendOnlyTheTable) {
    using Writer = void (*)(QStringList&, int, int, int, const QString&, const QString&);
    struct Case {
        Writer writer;
        THtmlOrientation orientation;
        TScriptMode script;
    };
    // Each writer is paired with the orientation and script mode for which the whole page should
    // contain the same table.
    const Case cases[] = {
        {AddTableHorizontal, THtmlOrientation::Horizontal, TScriptMode::None},
        {AddTableVertical, THtmlOrientation::Vertical, TScriptMode::None},
        {AddOverTableHorizontal, THtmlOrientation::Horizontal, TScriptMode::Over},
        {AddOverTableVertical, THtmlOrientation::Vertical, TScriptMode::Over},
        {AddOverDownTableHorizontal, THtmlOrientation::Horizontal, TScriptMode::OverDown},
        {AddOverDownTableVertical, THtmlOrientation::Vertical, TScriptMode::OverDown},
    };
    for (const Case& c : cases) {
        // The list starts with an entry of its own, so a writer that cleared or prepended to it
        // would be noticed.
        QStringList table{"kept"};
        // The table writers take the extension before the prefix, while ExportHtmlLines below
        // takes the prefix first. Both are strings, so a swap would still compile.
        c.writer(table, 3, 7, 8, ".tga", "x");
        EXPECT_EQ(table.first(), "kept");
        EXPECT_EQ(table[1], "<TABLE BORDER=0>");
        EXPECT_EQ(table.last(), "</TABLE>");
        // Three captions share one row when horizontal and take three rows when vertical.
        EXPECT_EQ(table.count("<TR>"), c.orientation == THtmlOrientation::Horizontal ? 1 : 3);
        // The page holds the same table between its two empty lines.
        const QStringList page = ExportHtmlLines(3, "x", ".tga", 7, 8, c.orientation, c.script);
        const qsizetype at = page.indexOf("<TABLE BORDER=0>");
        // The added entry is not part of the table, so the table has size() - 1 lines and starts
        // at index 1.
        EXPECT_EQ(page.mid(at, table.size() - 1), table.mid(1));
        // What follows the table must be exactly the closing lines, which shows that the page adds
        // no further rows.
        EXPECT_EQ(page.mid(at + table.size() - 1), QStringList({"", "</BODY>", "</HTML>"}));
    }
}

TEST(HtmlPage, WindowsCodePageWithoutByteOrderMark) {
    const QByteArray page = ExportHtmlBytes(1, QString::fromUtf8("Caf\u00e9\u20ac"), ".bmp", 1, 2,
                                            THtmlOrientation::Horizontal, TScriptMode::None);
    // A byte order mark would come before the first tag and make this fail.
    EXPECT_TRUE(page.startsWith("<HTML>\r\n"));
    // File names are URLs: a character beyond ASCII is percent-encoded as
    // UTF-8, the way a browser asks for the file whatever the page's code page.
    EXPECT_TRUE(page.contains("SRC=\"Caf%C3%A9%E2%82%ACdefault0.bmp\""));
    EXPECT_TRUE(page.endsWith("</BODY>\r\n</HTML>\r\n"));
    EXPECT_FALSE(page.contains("\n\n")); // no bare line feed anywhere
    // Equal counts mean that each LF belongs to a CR LF pair, which also covers single bare line
    // feeds that the search for two in a row would miss.
    EXPECT_EQ(page.count('\n'), page.count("\r\n"));
}

// A prefix with "#", "?" or "%" still names its files: every SRC and every
// file the script loads is percent-encoded, as the CSS page does.
TEST(HtmlPage, FileNamesArePercentEncodedInEverySourceAndScriptString) {
    for (TScriptMode script : {TScriptMode::None, TScriptMode::Over, TScriptMode::OverDown}) {
        for (int scale : {1, 2}) {
            const QByteArray page = ExportHtmlBytes(1, "a#b?c%d ", ".png", 150, 45,
                                                    THtmlOrientation::Horizontal, script, scale);
            // The characters with a meaning in URLs are encoded one by one: # as %23, ? as %3F, %
            // as %25 and the trailing space as %20. The state and number follow unchanged.
            EXPECT_TRUE(page.contains("SRC=\"a%23b%3Fc%25d%20default0.png\""))
                << int(script) << " " << scale;
            // Looks for the raw prefix right after a quote, so an unencoded name is found in
            // attributes and script strings alike.
            EXPECT_FALSE(page.contains("\"a#b")) << page.toStdString();
            // Without a script there are no preload lines to look at.
            if (script != TScriptMode::None) {
                EXPECT_TRUE(page.contains("img0over.src=\"a%23b%3Fc%25d%20over0.png\";"));
            }
        }
    }
}

TEST(HtmlPage, WrittenAtomicallyAndReplaced) {
    QTemporaryDir dir;
    const QString name = dir.filePath("PL.html");
    // The old file is longer than the new page, so writing over its start without replacing it
    // would leave a tail of x bytes.
    ASSERT_TRUE(test::WriteFileBytes(name, QByteArray(5000, 'x')));
    ASSERT_TRUE(WriteExportHtml(name, 1, "PL", ".gif", 150, 45, THtmlOrientation::Vertical,
                                TScriptMode::None));
    // The export is vertical, but with one caption the expected page is the same as for
    // horizontal.
    EXPECT_EQ(test::ReadFileBytes(name), Crlf(kOneCaptionNoScript));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"PL.html"}); // no temporary left

    // The folder does not exist, so the write must fail, and the message has to name the full path
    // that was asked for.
    const QString nowhere = dir.filePath("missing/PL.html");
    const Status s = WriteExportHtml(nowhere, 1, "PL", ".gif", 150, 45, THtmlOrientation::Vertical,
                                     TScriptMode::None);
    EXPECT_EQ(s.message(), "Cannot create file " + nowhere);
}

} // namespace
} // namespace plk
