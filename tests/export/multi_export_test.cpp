// The multiple export: which files, in which order, with which pixels, and
// how it stops.
#include "export/caption_lines.h"
#include "export/css_page.h"
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/document_extras.h"
#include "model/layout_defaults.h"
#include "platform/ansi_text.h"
#include "platform/imaging/image_writer.h"
#include "support/test_support.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

// What the dialog's controls ask for, as the batch reads them.
struct DialogChoice {
    // The place of the image type in the dialog's list. The runs below get .jpg from 0, .bmp from
    // 2, .png from 3, .gif from 5 and .tif from 6.
    int imageType;
    // 0 gives image files alone; 1 and 2 add a page, 2 with a vertical table.
    int exportType;
    // The two mouse choices can be set while withScript is off, and they are not read alike then:
    // overAndDown gives default images alone, but overOnly still gives the Over images.
    bool withScript, overOnly, overAndDown;
};

class MultiExport : public ::testing::Test {
protected:
    QString Folder() const { return dir.path(); }
    // Folders and hidden entries are listed too, so a directory in the place of an image or a
    // leftover temporary page shows up. The names come sorted; the order of writing is checked
    // through Written.
    QStringList FilesInFolder() const {
        return QDir(dir.path())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // Goes through SettingsFromDialog, so the tests also cover how control values become table,
    // script and image set.
    TMultiExportSettings Settings(const DialogChoice& c, const QString& prefix = "PL") const {
        return SettingsFromDialog(Folder(), prefix, c.imageType, c.exportType, c.withScript,
                                  c.overOnly, c.overAndDown);
    }
    static QStringList Names(const QStringList& paths) {
        QStringList names;
        for (const QString& p : paths)
            names << QFileInfo(p).fileName();
        return names;
    }

    QTemporaryDir dir;
    const TLayoutSet layouts = OpenedAsEditorShowsIt(DefaultLayoutSet());
};

// The dialog's choices, from the edge cases of its enabling rules: the
// files written, in order, for two caption lines.
TEST_F(MultiExport, FilesAndOrderFollowTheDialogsChoice) {
    struct Case {
        const char* what;
        DialogChoice choice;
        const char* prefix;
        QStringList files;
    };
    // Within a caption the order is default, over, down; the page comes after the last caption.
    // The second case therefore has 2 captions x 3 states + 1 page = 7 files. The fourth shows
    // that the script choice still decides the images when no page is asked for.
    const Case cases[] = {
        {"buttons only, script box never checked",
         {0, 0, false, false, true},
         "PL",
         {"PLdefault0.jpg", "PLdefault1.jpg"}},
        {"table with over and down script",
         {0, 1, true, false, true},
         "PL",
         {"PLdefault0.jpg", "PLover0.jpg", "PLdown0.jpg", "PLdefault1.jpg", "PLover1.jpg",
          "PLdown1.jpg", "PL.html"}},
        {"mouse over chosen, then the script box unchecked",
         {3, 2, false, true, false},
         "PL",
         {"PLdefault0.png", "PLover0.png", "PLdefault1.png", "PLover1.png", "PL.html"}},
        {"script box checked, then buttons only again",
         {5, 0, true, false, true},
         "PL",
         {"PLdefault0.gif", "PLover0.gif", "PLdown0.gif", "PLdefault1.gif", "PLover1.gif",
          "PLdown1.gif"}},
        {"empty prefix", {3, 1, false, false, true}, "", {"default0.png", "default1.png", ".html"}},
    };
    for (const Case& c : cases) {
        // The cases reuse names such as PLdefault0.png, so each gets its own folder; files of an
        // earlier case would spoil the exact listing below.
        QTemporaryDir folder;
        TMultiExportSettings s = Settings(c.choice, c.prefix);
        s.Folder = folder.path();
        QStringList progress;
        const TMultiExportOutcome out =
            ExportMultiple(layouts, {}, {"Buy{}Now", "Sell"}, s, [&](int position, int total) {
                progress << QStringLiteral("%1/%2").arg(position).arg(total);
                return true;
            });
        ASSERT_TRUE(out.Result) << c.what << ": " << out.Result.message().toStdString();
        EXPECT_EQ(Names(out.Written), c.files) << c.what;
        // entryList returns names in name order while c.files is in write order, so a sorted copy
        // is compared. Hidden files are included because the empty prefix makes a page called
        // .html, which Unix systems hide.
        QStringList sorted = c.files;
        sorted.sort();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), sorted)
            << c.what;
        // Before every file, the position of its caption (the page counts as the last).
        EXPECT_EQ(progress.size(), c.files.size()) << c.what;
        // For the seven files of the second case the calls run 1/2 three times, then 2/2 four
        // times, the last for the page. The two ends are compared here.
        EXPECT_EQ(progress.first(), "1/2");
        EXPECT_EQ(progress.last(), "2/2");
    }
}

TEST_F(MultiExport, ThePageDescribesTheRun) {
    TLayoutSet sized = layouts;
    sized.Over.Width = 300; // only the Default layout's size counts
    const TMultiExportSettings s = Settings({6, 2, true, true, false}, "Nav");
    ASSERT_TRUE(ExportMultiple(sized, {}, {"a", "b", "c"}, s).Result);
    // 150 by 45 is the Default layout's size; had the Over width been used, 300 would show up.
    // Bytes are compared, so line ends and encoding count as well.
    EXPECT_EQ(
        test::ReadFileBytes(dir.filePath("Nav.html")),
        ExportHtmlBytes(3, "Nav", ".tif", 150, 45, THtmlOrientation::Vertical, TScriptMode::Over));
}

// Each image holds the button of its state with its caption typed in, an
// empty line giving buttons without text.
TEST_F(MultiExport, ImagesAreTheButtonsWithEachCaption) {
    // Three lines: "Buy{}Now", an empty one, and "  Go  {}  there  " with its spaces kept. The
    // final line break adds no fourth.
    const QStringList captions = CaptionLines("Buy{}Now\n\n  Go  {}  there  \n");
    ASSERT_EQ(captions.size(), 3);
    const TMultiExportSettings s = Settings({3, 0, true, false, true});
    ASSERT_TRUE(ExportMultiple(layouts, {}, captions, s).Result);
    ButtonComposer composer;
    for (int k = 0; k < 3; ++k) {
        for (int state : {bstDefault, bstOver, bstDown}) {
            // A fresh copy for each state, so a caption typed for one state cannot show in the
            // picture of another.
            TLayoutSet typed = layouts;
            TypeCaption(typed, state, captions[k]);
            TDisplayImages images;
            // The shape comes from the Default layout for Over and Down as well, so the expected
            // picture has to be drawn that way.
            ASSERT_TRUE(
                composer.RenderButton(state, typed, SharedShapeOf(typed.Default), {}, images));
            EXPECT_EQ(test::ReadFileBytes(ExportImageFileName(s, state, k)),
                      *EncodeImage(ImageFormat::Png, images.ForState(state).Image()))
                << k << " " << state;
        }
    }
    // The texts as the edits store them.
    TLayoutSet typed = layouts;
    // The first text keeps the spaces around it while the second is trimmed. The caption goes into
    // the Over layout, and Default keeps its text.
    TypeCaption(typed, bstOver, captions[2]);
    EXPECT_EQ(typed.Over.Text1.ToQString(), "  Go  ");
    EXPECT_EQ(typed.Over.Text2.ToQString(), "there");
    EXPECT_EQ(typed.Default.Text1.ToQString(), layouts.Default.Text1.ToQString());
    TypeCaption(typed, bstDown, QString(100, 'x'));
    EXPECT_EQ(typed.Down.Text1.Size(), 75);
    TypeCaption(typed, bstDown, "");
    EXPECT_TRUE(typed.Down.Text1.Empty());
    EXPECT_TRUE(typed.Down.Text2.Empty());
}

// A caption in any language is typed whole: the layout draws and keeps the
// real text (LineText), the record a '?' copy; the edits' rules still hold.
TEST_F(MultiExport, CaptionsInAnyLanguageAreTypedWhole) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9B\x92");
    struct Case {
        const char* caption;
        const char* text1;
        const char* text2;
    };
    const Case cases[] = {
        {"Купить{}  сейчас ", "Купить", "сейчас"},
        {"  اشترِ الآن{}", "  اشترِ الآن", ""},
        {"立即{}购买", "立即", "购买"},
        {"Ümlaut{}€5", "Ümlaut", "€5"},
    };
    for (const Case& c : cases) {
        TLayoutSet typed = layouts;
        TypeCaption(typed, bstOver, QString::fromUtf8(c.caption));
        EXPECT_EQ(LineText(typed, bstOver, 1), QString::fromUtf8(c.text1)) << c.caption;
        EXPECT_EQ(LineText(typed, bstOver, 2), QString::fromUtf8(c.text2)) << c.caption;
        // The expected text takes the same trip through the code page as the record, with the same
        // losses: Ümlaut comes back whole, while Cyrillic letters come back as question marks.
        EXPECT_EQ(typed.Over.Text1.ToQString(),
                  AnsiToQString(QStringToAnsi(QString::fromUtf8(c.text1))));
        EXPECT_TRUE(typed.Extras.Default.Empty());
    }
    TLayoutSet typed = layouts;
    // 80 emoji are 160 units. A cut after 75 units would keep 37 of them and half of the next; the
    // cut after 75 characters keeps 150 units.
    TypeCaption(typed, bstDown, emoji.repeated(80) + "{}x");
    EXPECT_EQ(LineText(typed, bstDown, 1), emoji.repeated(75)); // 75 characters, not units
    EXPECT_EQ(LineText(typed, bstDown, 2), "x");
    // A later caption of the code page alone leaves nothing beside the record.
    TypeCaption(typed, bstDown, "Go");
    EXPECT_TRUE(typed.Extras.Empty());
    EXPECT_EQ(LineText(typed, bstDown, 1), "Go");
}

TEST_F(MultiExport, ManyThreadsWriteTheBytesOfOne) {
    QStringList captions;
    for (int k = 0; k < 40; ++k)
        captions << QStringLiteral("Item %1{}%2").arg(k).arg(QString(k % 7, 'W'));
    QByteArrayList bytes[2];
    for (int run = 0; run < 2; ++run) {
        QTemporaryDir folder;
        TMultiExportSettings s = Settings({5, 0, true, false, true});
        s.Folder = folder.path();
        // The last argument is the number of threads: one in the first run, four in the second.
        const TMultiExportOutcome out =
            ExportMultiple(layouts, {}, captions, s, {}, run == 0 ? 1 : 4);
        ASSERT_TRUE(out.Result);
        ASSERT_EQ(out.Written.size(), 120);
        // Read in the order of Written, so the comparison covers the order of the files as well as
        // their contents.
        for (const QString& f : out.Written)
            bytes[run] << test::ReadFileBytes(f);
    }
    EXPECT_EQ(bytes[0], bytes[1]);
}

TEST_F(MultiExport, AFileThatCannotBeCreatedStopsTheBatch) {
    // A folder in the way of the fourth file.
    ASSERT_TRUE(QDir(Folder()).mkdir("PLover1.png"));
    const TMultiExportSettings s = Settings({3, 1, true, false, true});
    // With two threads, later buttons may be under way when the failure comes; the outcome must
    // still look like a run in plain order.
    const TMultiExportOutcome out = ExportMultiple(layouts, {}, {"a", "b", "c"}, s, {}, 2);
    EXPECT_EQ(out.Result.message(), "Cannot create file " + dir.filePath("PLover1.png"));
    EXPECT_EQ(out.FailedFile, dir.filePath("PLover1.png"));
    // The three files of the first caption and the default image of the second come before
    // PLover1.png, the fifth in order. They stay on disk after the failure; PLdown1.png and the
    // third caption are not written.
    EXPECT_EQ(Names(out.Written),
              QStringList({"PLdefault0.png", "PLover0.png", "PLdown0.png", "PLdefault1.png"}));
    // PLover1.png in this list is the folder made above. No page and no temporary file is named,
    // so a stopped run leaves neither behind.
    EXPECT_EQ(FilesInFolder(), QStringList({"PLdefault0.png", "PLdefault1.png", "PLdown0.png",
                                            "PLover0.png", "PLover1.png"}));

    // A folder that does not exist: nothing at all.
    TMultiExportSettings missing = s;
    // The batch does not create a missing target folder. These settings ask for a page too, yet
    // the error names the first image.
    missing.Folder = dir.filePath("nowhere");
    const TMultiExportOutcome none = ExportMultiple(layouts, {}, {"a"}, missing);
    EXPECT_EQ(none.Result.message(),
              "Cannot create file " + dir.filePath("nowhere/PLdefault0.png"));
    EXPECT_TRUE(none.Written.isEmpty());
}

TEST_F(MultiExport, SettingsThatCannotWorkWriteNothing) {
    struct Case {
        const char* what;
        TMultiExportSettings settings;
        const char* messagePart;
    };
    // Starts from settings that would run (PNG, a page, the over and down script with images of
    // the three states) and applies the case's change, so the refusal can be traced to it.
    auto with = [&](auto change) {
        TMultiExportSettings s = Settings({3, 1, true, false, true});
        change(s);
        return s;
    };
    const Case cases[] = {
        {"slash", with([](auto& s) { s.Prefix = "../up"; }), "holds a \"/\" or \"\\\""},
        {"backslash", with([](auto& s) { s.Prefix = "a\\b"; }), "holds a \"/\" or \"\\\""},
        {"slash without page", with([](auto& s) {
             // With table and script both off no page is made, which shows that the slash rule
             // holds for the image files themselves. The script has to go with the table, because
             // a script without a table is refused on its own account.
             s.Prefix = "x/";
             s.Table = TExportTable::None;
             s.Script = TScriptMode::None;
         }),
         "cannot hold"},
        {"quote on a page", with([](auto& s) { s.Prefix = "a\"b"; }), "HTML page cannot refer to"},
        {"outside the code page", with([](auto& s) { s.Prefix = QString::fromUtf8("\u0416"); }),
         "HTML page cannot refer to"},
        {"script without table", with([](auto& s) { s.Table = TExportTable::None; }),
         "needs an HTML table"},
        {"over script, default images", with([](auto& s) {
             s.Script = TScriptMode::Over;
             s.Images = TStateImages::Default;
         }),
         "needs the Mouse Over images"},
        {"down script, over images", with([](auto& s) { s.Images = TStateImages::Over; }),
         "needs the Mouse Over and Mouse Down"},
        {"image type", with([](auto& s) { s.ImageType = 8; }), "Image type 8"},
        {"transparent corners in a format without them", with([](auto& s) {
             s.ImageType = 2;
             s.TransparentCorners = true;
         }),
         "BMP files cannot hold transparent pixels: choose PNG, WebP, Targa, TIFF or GIF"},
    };
    for (const Case& c : cases) {
        const TMultiExportOutcome out = ExportMultiple(layouts, {}, {"a", "b"}, c.settings);
        EXPECT_FALSE(out.Result) << c.what;
        EXPECT_TRUE(out.Result.message().contains(QLatin1String(c.messagePart)))
            << c.what << ": " << out.Result.message().toStdString();
        EXPECT_TRUE(FilesInFolder().isEmpty()) << c.what;
        EXPECT_TRUE(FilesInFolder().isEmpty());
    }
    // Quotes are fine in files alone.
    TMultiExportSettings plain = Settings({3, 0, false, false, true}, "it's");
    EXPECT_TRUE(ExportMultiple(layouts, {}, {"a"}, plain).Result);
    EXPECT_EQ(FilesInFolder(), QStringList{"it'sdefault0.png"});
}

TEST_F(MultiExport, CancelKeepsTheFilesWrittenAndWritesNoPage) {
    const TMultiExportSettings s = Settings({2, 1, true, true, false});
    int calls = 0;
    const TMultiExportOutcome out =
        ExportMultiple(layouts, {}, {"a", "b", "c", "d"}, s, [&](int position, int) {
            ++calls;
            // Calls 1 and 2 have position 1 and pass. Call 3 has position 2 and passes because
            // calls is below 4. Call 4 fails both conditions and cancels, with three files written
            // by then.
            return position < 2 || calls < 4; // stop at the second file of caption 1
        });
    // A cancel is no error: Result stays true, and Cancelled tells the two endings apart.
    EXPECT_TRUE(out.Result);
    EXPECT_TRUE(out.Cancelled);
    EXPECT_EQ(Names(out.Written), QStringList({"PLdefault0.bmp", "PLover0.bmp", "PLdefault1.bmp"}));
    EXPECT_EQ(FilesInFolder(), QStringList({"PLdefault0.bmp", "PLdefault1.bmp", "PLover0.bmp"}));
}

TEST_F(MultiExport, NoCaptionsWriteNothing) {
    // mid(1) drops the first line, which leaves an empty list. The run succeeds, but even the page
    // asked for is not written.
    const TMultiExportOutcome out =
        ExportMultiple(layouts, {}, CaptionLines("\n").mid(1), Settings({3, 1, true, false, true}));
    EXPECT_TRUE(out.Result);
    EXPECT_TRUE(FilesInFolder().isEmpty());
}

// A texture that cannot be read is no drawing failure: its line is drawn
// without it and every button is written.
TEST_F(MultiExport, AnUnreadableTextureDoesNotStopTheExport) {
    TLayoutSet textured = layouts;
    // Nothing creates this file in the test's fresh folder, so the texture is sure to be missing.
    textured.Over.Text1BackgroundFile = dir.filePath("missing-texture.bmp");
    const TMultiExportOutcome out =
        ExportMultiple(textured, {}, {"a", "b"}, Settings({3, 0, false, true, false}));
    EXPECT_TRUE(out.Result) << out.Result.message().toStdString();
    EXPECT_EQ(FilesInFolder(),
              QStringList({"PLdefault0.png", "PLdefault1.png", "PLover0.png", "PLover1.png"}));
}

// A page of images no browser shows is written as asked, with a warning
// that names the type; every other type, or no page, warns of nothing.
TEST(MultiExportSettingsWarning, NamesTheTypesNoBrowserShowsOnAPage) {
    for (size_t type = 0; type < kExportImageTypes.size(); ++type) {
        // Extension begins with a dot; adding 1 to the pointer steps past it, so ".pcx" gives
        // "pcx".
        const QString extension = QString::fromLatin1(kExportImageTypes[type].Extension + 1);
        const bool unseen = extension == "pcx" || extension == "tga" || extension == "tif";
        for (TExportTable table :
             {TExportTable::None, TExportTable::Horizontal, TExportTable::Vertical}) {
            TMultiExportSettings s;
            s.ImageType = int(type);
            s.Table = table;
            const auto warning = SettingsWarning(s);
            ASSERT_EQ(warning.has_value(), unseen && table != TExportTable::None)
                << extension.toStdString() << " table " << int(table);
            if (warning) {
                EXPECT_EQ(*warning, "No web browser shows " + extension +
                                        " images, so the page will show no buttons; browsers "
                                        "show png, jpg, gif and webp.");
                EXPECT_FALSE(SettingsProblem(s)) << "the export still runs";
            }
        }
    }
}

TEST(MultiExportNames, FolderPrefixStateIndexExtension) {
    TMultiExportSettings s;
    s.Folder = "/web";
    s.ImageType = 0;
    // The prefix is left at its default, PL. A slash is put between folder and name here and is
    // not doubled below, where the folder already ends in one. The index is written as given,
    // without padding.
    EXPECT_EQ(ExportImageFileName(s, bstOver, 1), "/web/PLover1.jpg");
    s.Folder = "/web/";
    s.Prefix = "";
    s.ImageType = 4;
    EXPECT_EQ(ExportImageFileName(s, bstDown, 12), "/web/down12.tga");
    EXPECT_EQ(ExportHtmlFileName(s), "/web/.html");
}

} // namespace
} // namespace plk

namespace plk {
namespace {

// A long list that counts how far it has been read.
class CountingCaptions final : public TCaptionSource {
public:
    explicit CountingCaptions(qsizetype count) : count_(count) {}
    // The full count is known before a line is read, so a total can be reported without taking the
    // list.
    qsizetype Count() const override { return count_; }
    bool Next(QString& line) override {
        if (taken >= count_) return false;
        line = QStringLiteral("Go%1").arg(taken++);
        return true;
    }
    qsizetype taken = 0;

private:
    qsizetype count_;
};

// The list is taken a few captions ahead of the files, never whole, and the
// page grows in its temporary file while the buttons are written.
TEST_F(MultiExport, TheListIsReadAsTheButtonsAreWritten) {
    const TMultiExportSettings s = Settings({3, 2, true, false, true});
    CountingCaptions captions(1000000);
    qsizetype takenAtFirstFile = -1;
    int files = 0;
    QStringList seenDuringBatch;
    // Positions count from 1, so the run is cancelled at the 31st caption: 30 captions x 3 images
    // = 90 files. The first callback decides whether to go on, the 2 is the number of threads, and
    // the second callback follows the files.
    const TMultiExportOutcome out = ExportMultiple(
        layouts, {}, captions, s, [&](int position, int) { return position <= 30; }, 2,
        [&](const QString&) {
            if (takenAtFirstFile < 0) takenAtFirstFile = captions.taken;
            // The 60th file belongs to the 20th caption, well before the cancel, so the listing
            // shows the folder with the run under way.
            if (++files == 60) seenDuringBatch = FilesInFolder();
        });
    EXPECT_TRUE(out.Cancelled);
    EXPECT_EQ(out.WrittenCount, 90);
    EXPECT_GE(takenAtFirstFile, 1);
    EXPECT_LE(takenAtFirstFile, 16) << "the list was read far ahead of the files";
    // At most 16 captions of the million may be taken beyond the 30 exported.
    EXPECT_LE(captions.taken, 30 + 16);
    // Under its hidden temporary name only, and gone with the cancelled batch.
    EXPECT_FALSE(seenDuringBatch.contains("PL.html"));
    EXPECT_EQ(seenDuringBatch.filter(QRegularExpression("^\\.PL\\.html\\..*\\.tmp$")).size(), 1)
        << seenDuringBatch.filter(".").join(' ').toStdString();
    EXPECT_TRUE(FilesInFolder().filter(QRegularExpression("html")).isEmpty());
}

// The page written as the buttons are holds the bytes of the page made
// whole, for every kind of page.
TEST_F(MultiExport, TheStreamedPageIsThePageMadeWhole) {
    struct Case {
        DialogChoice choice;
        bool css;
        int scale;
    };
    const Case cases[] = {
        {{3, 1, false, false, true}, false, 1}, {{3, 2, false, false, true}, false, 1},
        {{3, 1, true, true, false}, false, 1},  {{3, 2, true, false, true}, false, 1},
        {{3, 1, true, false, true}, false, 2},  {{3, 2, true, true, false}, false, 3},
        {{3, 1, false, false, true}, true, 1},  {{3, 2, false, false, true}, true, 2},
    };
    const QStringList captions{"Buy{}Now", "", "A & <b>", "Caf\u00e9"};
    for (const Case& c : cases) {
        TMultiExportSettings s = Settings(c.choice);
        s.Scale = c.scale;
        if (c.css) ChooseCssPage(s);
        // The cases share one folder, so each run after the first has to replace the PL.html it
        // finds there.
        ASSERT_TRUE(ExportMultiple(layouts, {}, captions, s).Result);
        const THtmlOrientation o = s.Table == TExportTable::Horizontal
                                       ? THtmlOrientation::Horizontal
                                       : THtmlOrientation::Vertical;
        const int w = layouts.Default.Width, h = layouts.Default.Height;
        // The table page is made from the number of captions, 4, while the CSS page needs the
        // captions themselves for its alternative texts.
        const QByteArray whole = c.css
                                     ? CssPageBytes(captions, "PL", ".png", w, h, o, c.scale)
                                     : ExportHtmlBytes(4, "PL", ".png", w, h, o, s.Script, c.scale);
        EXPECT_EQ(test::ReadFileBytes(dir.filePath("PL.html")), whole)
            << c.choice.exportType << c.choice.withScript << c.css << c.scale;
    }
}

} // namespace
} // namespace plk
