// The multiple export at a scale above 1: the "@2x" images beside the 1x
// ones, what they hold, and the page that offers them.
#include "export/css_page.h"
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "platform/canvas_ascii_pictures.h"
#include "platform/imaging/image_writer.h"
#include "render/scaled_layout.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

// The raw literals below carry bare line feeds, while the exported page ends its lines with CR LF,
// so "a\nb" becomes "a\r\nb" before the bytes are compared. Text that already held CR LF would
// come out with a doubled CR.
QByteArray Crlf(const char* text) {
    QByteArray b(text);
    b.replace("\n", "\r\n");
    return b;
}

// Drops the folder, which differs from run to run, and keeps the order of the paths, so comparing
// the result also checks the order of writing.
QStringList Names(const QStringList& paths) {
    QStringList names;
    for (const QString& p : paths)
        names << QFileInfo(p).fileName();
    return names;
}

// Each test gets its own temporary folder, removed when the fixture is destroyed. The layouts are
// const, so a test that needs other values changes a copy.
class ScaledExport : public ::testing::Test {
protected:
    // The prefix is left at its default, which is where the "PL" in the expected names comes from.
    // A test that exports more than once has to replace Folder, or the files of one run mix with
    // those of another.
    TMultiExportSettings Settings(int scale, TStateImages images,
                                  TExportTable table = TExportTable::None) const {
        TMultiExportSettings s;
        s.Folder = dir.path();
        s.ImageType = 3; // PNG
        s.Images = images;
        s.Table = table;
        s.Scale = scale;
        return s;
    }
    QTemporaryDir dir;
    const TLayoutSet layouts = OpenedAsEditorShowsIt(DefaultLayoutSet());
};

// For each caption the 1x states come first, then the same states at the chosen scale, then the
// next caption, with the page last. Scale 3 with three states and two captions gives 2 * 3 * 2
// images and one page, 13 files, and no "@2x" among them.
TEST_F(ScaledExport, HighDensityImagesFollowEachCaptionsOwn) {
    struct Case {
        int scale;
        TStateImages images;
        TExportTable table;
        QStringList files;
    };
    const Case cases[] = {
        {1,
         TStateImages::Over,
         TExportTable::None,
         {"PLdefault0.png", "PLover0.png", "PLdefault1.png", "PLover1.png"}},
        {2,
         TStateImages::Default,
         TExportTable::None,
         {"PLdefault0.png", "PLdefault0@2x.png", "PLdefault1.png", "PLdefault1@2x.png"}},
        {3,
         TStateImages::OverDown,
         TExportTable::Vertical,
         {"PLdefault0.png", "PLover0.png", "PLdown0.png", "PLdefault0@3x.png", "PLover0@3x.png",
          "PLdown0@3x.png", "PLdefault1.png", "PLover1.png", "PLdown1.png", "PLdefault1@3x.png",
          "PLover1@3x.png", "PLdown1@3x.png", "PL.html"}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, since the count at the end of the loop would otherwise
        // include the files of earlier cases.
        QTemporaryDir folder;
        TMultiExportSettings s = Settings(c.scale, c.images, c.table);
        s.Folder = folder.path();
        const TMultiExportOutcome out = ExportMultiple(layouts, {}, {"Buy{}Now", "Sell"}, s);
        ASSERT_TRUE(out.Result) << out.Result.message().toStdString();
        EXPECT_EQ(Names(out.Written), c.files) << c.scale;
        QStringList plan;
        // The plan is made from the number of captions alone, so this 2 must match the two
        // captions given to ExportMultiple above.
        for (const TExportFile& f : PlanExportFiles(s, 2))
            plan << f.FileName;
        EXPECT_EQ(plan, out.Written);
        // Counts what is really in the folder, so a file that was written but not reported in
        // Written fails here.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), c.files.size());
    }
}

// Each "@2x" image is the button drawn from the typed layout at scale 2,
// picture included, and the 1x images are those of a run without scale.
TEST_F(ScaledExport, HighDensityImagesAreTheTypedButtonsDrawnAtScale) {
    TBitmap picture =
        test::FromPicture({"yrry", "rggr"}, {{'y', clYellow}, {'r', clRed}, {'g', clLime}});
    // Yellow drops out of the picture, so the button must show through the outer pixels of the row
    // "yrry".
    picture.TransparentColor = clYellow;
    TLayoutSet placed = layouts;
    placed.Over.ImageX = 4;
    placed.Over.ImageY = 6;
    // The middle entry is the Over button's. The struct holds a pointer to the local picture,
    // which therefore has to outlive both exports and the rendering below.
    const TButtonPictures pictures{nullptr, &picture, nullptr};
    const QStringList captions{"Buy{}Now", "Go"};
    const TMultiExportSettings s = Settings(2, TStateImages::OverDown);
    ASSERT_TRUE(ExportMultiple(placed, pictures, captions, s, {}, 2).Result);

    // Both runs use the same 1x names, so a shared folder would let the second run overwrite the
    // files it is to be compared with.
    QTemporaryDir plainDir;
    TMultiExportSettings plain = Settings(1, TStateImages::OverDown);
    plain.Folder = plainDir.path();
    ASSERT_TRUE(ExportMultiple(placed, pictures, captions, plain).Result);

    ButtonComposer composer;
    for (int k = 0; k < 2; ++k) {
        for (int state : {bstDefault, bstOver, bstDown}) {
            // Starts from the untyped layouts each time, because TypeCaption changes the set it is
            // given and one caption must not carry over into the next.
            TLayoutSet typed = placed;
            TypeCaption(typed, state, captions[k]);
            TDisplayImages images;
            ASSERT_TRUE(RenderAllScaled(composer, typed, SharedShapeOf(typed.Default), pictures, 2,
                                        images));
            const QImage written = QImage(ExportImageFileName(s, state, k, 2));
            // A button of 150 by 45 at scale 2.
            EXPECT_EQ(written.size(), QSize(300, 90));
            // QImage equality also compares the pixel format, and the format read from a PNG need
            // not be the one drawn in, so the file's image is converted first.
            EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), images.ForState(state).Image())
                << k << " " << state;
            // Compares bytes rather than pixels, so a 1x file that looks the same but is encoded
            // differently also fails.
            EXPECT_EQ(test::ReadFileBytes(ExportImageFileName(s, state, k)),
                      test::ReadFileBytes(ExportImageFileName(plain, state, k)));
        }
    }
}

// Width and height stay 150 by 45 although the second image has twice the pixels; only SRCSET
// mentions it. The page is compared byte for byte, so the uneven spacing and letter case are part
// of the expectation and must not be tidied.
const char* const kTwoCaptionsAtTwiceTheDensity = R"page(<HTML>
<HEAD>
<TITLE>Plakorin Generated Document</TITLE></HEAD>
<BODY>

<TABLE BORDER=0>
<TR>
<TD><A HREF="your_link_here.html">
<IMG ALIGN=LEFT SRC="PLdefault0.png" SRCSET="PLdefault0@2x.png 2x" Width="150" HEIGHT ="45"BORDER=0></A></TD>
<TD><A HREF="your_link_here.html">
<IMG ALIGN=LEFT SRC="PLdefault1.png" SRCSET="PLdefault1@2x.png 2x" Width="150" HEIGHT ="45"BORDER=0></A></TD>
</TR>
</TABLE>

</BODY>
</HTML>
)page";

TEST_F(ScaledExport, ThePageOffersTheHighDensityImagesAtTheSameSize) {
    const TMultiExportSettings s = Settings(2, TStateImages::Default, TExportTable::Horizontal);
    ASSERT_TRUE(ExportMultiple(layouts, {}, {"a", "b"}, s).Result);
    EXPECT_EQ(test::ReadFileBytes(dir.filePath("PL.html")), Crlf(kTwoCaptionsAtTwiceTheDensity));
}

// The script swaps the srcset along with the source, since a srcset
// outweighs the source; the srcset's file names are escaped.
const char* const kOverScriptAtThreeTimes = R"page(<HTML>
<HEAD>
<SCRIPT LANGUAGE="JavaScript">
<!--
if (document.images) {
img0default=new Image(150,45);
img0default.src="My%20Navdefault0.gif";
img0default.srcset="My%20Navdefault0@3x.gif 3x";
img0over=new Image(150,45);
img0over.src="My%20Navover0.gif";
img0over.srcset="My%20Navover0@3x.gif 3x";

}

function imgOn(imgName) {
if (document.images) {
document[imgName].src=eval (imgName + "default.src");
document[imgName].srcset=eval (imgName + "default.srcset");
}
}
function imgOff(imgName) {
if (document.images) {
document[imgName].src=eval (imgName +"over.src");
document[imgName].srcset=eval (imgName + "over.srcset");
}
}
// -->
</SCRIPT>
<TITLE>Plakorin Generated Document</TITLE></HEAD>
<BODY>

<TABLE BORDER=0>
<TR>
<TD><A HREF="your_link_here.html" onMouseOver="imgOff('img0','My Navover0')" onMouseOut="imgOn('img0','My Navgeneral0')">
<IMG NAME="img0" ALIGN=LEFT SRC="My%20Navdefault0.gif" SRCSET="My%20Navdefault0@3x.gif 3x" Width="150" HEIGHT ="45"BORDER=0></A></TD>
</TR>
</TABLE>

</BODY>
</HTML>
)page";

// ExportHtmlBytes returns the page itself, so no folder is needed. The space in "My Nav" becomes
// %20 in the sources and source sets but stays a space in the handlers' arguments. onMouseOver
// calls imgOff, which loads the over image, and onMouseOut calls imgOn, which brings back the
// default.
TEST(ScaledPage, TheScriptSwapsTheHighDensityImagesToo) {
    EXPECT_EQ(ExportHtmlBytes(1, "My Nav", ".gif", 150, 45, THtmlOrientation::Vertical,
                              TScriptMode::Over, 3),
              Crlf(kOverScriptAtThreeTimes));
    // At scale 1 the page is the plain one.
    EXPECT_EQ(ExportHtmlBytes(2, "PL", ".png", 150, 45, THtmlOrientation::Horizontal,
                              TScriptMode::OverDown, 1),
              ExportHtmlBytes(2, "PL", ".png", 150, 45, THtmlOrientation::Horizontal,
                              TScriptMode::OverDown));
    // The comparison above would also hold if both pages offered a source set, so its absence is
    // checked separately.
    EXPECT_FALSE(ExportHtmlBytes(2, "PL", ".png", 150, 45, THtmlOrientation::Horizontal,
                                 TScriptMode::OverDown, 1)
                     .contains("SRCSET"));
}

TEST_F(ScaledExport, ScalesOutsideOneToThreeWriteNothing) {
    // The nearest values on either side of the accepted range 1 to 3.
    for (int scale : {0, 4}) {
        const TMultiExportOutcome out =
            ExportMultiple(layouts, {}, {"a"}, Settings(scale, TStateImages::Default));
        EXPECT_FALSE(out.Result);
        EXPECT_EQ(out.Result.message(), QStringLiteral("Scale %1 is not 1, 2 or 3.").arg(scale));
        // Both scales share the fixture's folder, so it must still be empty after each refusal:
        // the scale is rejected before any image is written.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

} // namespace
} // namespace plk
