// The style index: which entries it accepts, and where the programs look for
// the built-in styles.
#include "model/layout_defaults.h"
#include "model/layout_styles.h"

#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

// Pins down how style lists are read, kept and located. JSON built in memory goes through the
// index parser, and its list goes on to the lookup and to the message for an unknown name. Folder
// tests use temporary directories: they create the candidate folders for the built-in styles, or
// save, reread and remove user styles, so each result comes back from disk. The shipped style
// documents are checked by a Python script run as a child process. The helper here supplies a
// correct format and version, so that its callers vary just the list.
QByteArray Index(const char* styles) {
    return QByteArray(R"({"format": "plakorin-styles", "version": 1, "styles": )") + styles + "}";
}

TEST(StyleIndex, ListsEachStyleWithItsFileInTheFolder) {
    const auto styles =
        ParseStyleIndex(Index(R"([{"name": "Flat", "file": "flat.plk", "description": "Plain."},
                  {"name": "Pill", "file": "pill.plk"}])"),
                        QStringLiteral("/data/styles"));
    ASSERT_TRUE(styles) << styles.message().toStdString();
    ASSERT_EQ(styles->size(), 2u);
    EXPECT_EQ((*styles)[0].Name, QStringLiteral("Flat"));
    EXPECT_EQ((*styles)[0].Description, QStringLiteral("Plain."));
    EXPECT_EQ((*styles)[1].FileName, QStringLiteral("/data/styles/pill.plk"));
    // The search ignores case and outer spaces. It returns a pointer into the list it was given,
    // not a copy, so the list must outlive the result.
    EXPECT_EQ(FindStyle(*styles, QStringLiteral(" pILL ")), &(*styles)[1]);
    EXPECT_EQ(FindStyle(*styles, QStringLiteral("Glossy")), nullptr);
    EXPECT_EQ(UnknownStyleMessage(*styles, QStringLiteral("Glossy")),
              QStringLiteral("Unknown style \"Glossy\"; the styles are: Flat, Pill."));
}

TEST(StyleIndex, RefusesWhatCouldNameTheWrongFile) {
    // Each case breaks one rule, and the expected fragment proves that this rule was the one that
    // refused it. Cases about the format or version spell out the whole document, because Index()
    // would put correct values there.
    const struct {
        const char* what;
        QByteArray json;
        const char* message; // a part of the error
    } cases[] = {
        {"not JSON", "{", "not valid JSON"},
        {"another format", R"({"format": "x", "version": 1, "styles": []})", "\"format\""},
        {"a later version", R"({"format": "plakorin-styles", "version": 2, "styles": []})",
         "\"version\""},
        {"no list", Index(R"({})"), "not a list"},
        {"no name", Index(R"([{"file": "a.plk"}])"), "entry 1 has no name"},
        {"a path upwards", Index(R"([{"name": "A", "file": "../a.plk"}])"),
         "\"A\" has no file name"},
        {"an absolute path", Index(R"([{"name": "A", "file": "/etc/a.plk"}])"),
         "\"A\" has no file name"},
        {"no file", Index(R"([{"name": "A"}])"), "\"A\" has no file name"},
        {"a name twice",
         Index(R"([{"name": "A", "file": "a.plk"}, {"name": "a", "file": "b.plk"}])"),
         "\"a\" is listed twice"},
    };
    for (const auto& c : cases) {
        const auto styles = ParseStyleIndex(c.json, QStringLiteral("/s"));
        ASSERT_FALSE(styles) << c.what;
        EXPECT_TRUE(styles.message().contains(QLatin1String(c.message)))
            << c.what << ": " << styles.message().toStdString();
    }
}

TEST(StyleIndex, AMissingIndexNamesItsFolder) {
    // The folder exists but is empty, so reading fails on the index itself. The message shows the
    // path with the platform's own separators, hence the conversion in the comparison.
    QTemporaryDir dir;
    const auto styles = ReadStyleIndex(dir.path());
    ASSERT_FALSE(styles);
    EXPECT_TRUE(styles.message().contains(QDir::toNativeSeparators(dir.path())));
}

TEST(StyleIndex, ProgramsLookBesideThemThenInTheInstalledShareFolder) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    // Just the bin folder is made, not the program file: the lookup works from the path alone. The
    // folders are then added one at a time, because the place beside the program wins as soon as
    // it exists and would hide the share folder.
    const QString program = root.filePath(QStringLiteral("bin/plakorin"));
    // Neither: the place beside the program, for the message.
    EXPECT_EQ(BuiltInStylesFolderFor(program), root.filePath(QStringLiteral("bin/styles")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("share/plakorin/styles")));
    EXPECT_EQ(BuiltInStylesFolderFor(program),
              root.filePath(QStringLiteral("share/plakorin/styles")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin/styles")));
    EXPECT_EQ(BuiltInStylesFolderFor(program), root.filePath(QStringLiteral("bin/styles")));
}

} // namespace
} // namespace plk

namespace plk {
namespace {

// The caption acts as a fingerprint: reading a style back and comparing Default.Text1 tells which
// saved document its file holds.
TLayoutSet Marked(const char* caption) {
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Text1 = QString::fromLatin1(caption);
    return set;
}

// A user style is kept, found again, replaced under its name and removed,
// each time through the index and documents on disk.
TEST(UserStyles, RoundTripThroughTheFolder) {
    QTemporaryDir dir;
    // This subfolder does not exist yet. Reading it must succeed with an empty list, unlike
    // ReadStyleIndex(), which fails without an index, and the first save has to create it.
    const QString folder = dir.filePath(QStringLiteral("styles"));
    ASSERT_TRUE(ReadUserStyles(folder)) << "no index yet: no styles";
    EXPECT_TRUE(ReadUserStyles(folder)->empty());

    // The name loses its outer spaces and the description its final newline. The file name is the
    // name in lower case with " / " turned into one hyphen, so "Shop / Red" is stored in
    // shop-red.plk.
    ASSERT_TRUE(SaveUserStyle(folder, QStringLiteral(" Shop / Red "), QStringLiteral("Mine.\n"),
                              Marked("Buy")));
    ASSERT_TRUE(SaveUserStyle(folder, QStringLiteral("Other"), {}, Marked("Other")));
    auto styles = ReadUserStyles(folder);
    ASSERT_TRUE(styles) << styles.message().toStdString();
    ASSERT_EQ(styles->size(), 2u);
    EXPECT_EQ((*styles)[0].Name, QStringLiteral("Shop / Red"));
    EXPECT_EQ((*styles)[0].Description, QStringLiteral("Mine."));
    EXPECT_EQ(QFileInfo((*styles)[0].FileName).fileName(), QStringLiteral("shop-red.plk"));
    EXPECT_EQ(ReadStyle((*styles)[0])->Default.Text1.ToQString(), QStringLiteral("Buy"));

    // The same name, in another case: replaced in place, in its own file.
    ASSERT_TRUE(SaveUserStyle(folder, QStringLiteral("shop / red"), QStringLiteral("New."),
                              Marked("Sell")));
    styles = ReadUserStyles(folder);
    ASSERT_EQ(styles->size(), 2u);
    EXPECT_EQ((*styles)[0].Name, QStringLiteral("shop / red"));
    EXPECT_EQ(QFileInfo((*styles)[0].FileName).fileName(), QStringLiteral("shop-red.plk"));
    EXPECT_EQ(ReadStyle((*styles)[0])->Default.Text1.ToQString(), QStringLiteral("Sell"));

    // The path is copied before the removal, since the list is read anew afterwards and no longer
    // has this entry.
    const QString file = (*styles)[0].FileName;
    ASSERT_TRUE(RemoveUserStyle(folder, QStringLiteral("SHOP / RED")));
    styles = ReadUserStyles(folder);
    ASSERT_EQ(styles->size(), 1u);
    EXPECT_EQ((*styles)[0].Name, QStringLiteral("Other"));
    EXPECT_FALSE(QFileInfo::exists(file));
    // Removing a name that is no longer listed reports failure instead of passing silently.
    EXPECT_FALSE(RemoveUserStyle(folder, QStringLiteral("Shop / Red")));
}

TEST(UserStyles, ANewNameNeverTakesTheFileOfAnother) {
    QTemporaryDir dir;
    // "A b" and "A-B" are different names that both reduce to a-b, so the second gets the suffix
    // -2. "***" leaves nothing usable for a file name and falls back to style.plk. A name of
    // spaces alone is refused.
    ASSERT_TRUE(SaveUserStyle(dir.path(), QStringLiteral("A b"), {}, Marked("1")));
    ASSERT_TRUE(SaveUserStyle(dir.path(), QStringLiteral("A-B"), {}, Marked("2")));
    ASSERT_TRUE(SaveUserStyle(dir.path(), QStringLiteral("***"), {}, Marked("3")));
    const auto styles = ReadUserStyles(dir.path());
    ASSERT_TRUE(styles);
    ASSERT_EQ(styles->size(), 3u);
    EXPECT_EQ(QFileInfo((*styles)[1].FileName).fileName(), QStringLiteral("a-b-2.plk"));
    EXPECT_EQ(QFileInfo((*styles)[2].FileName).fileName(), QStringLiteral("style.plk"));
    EXPECT_EQ(ReadStyle((*styles)[0])->Default.Text1.ToQString(), QStringLiteral("1"));
    EXPECT_FALSE(SaveUserStyle(dir.path(), QStringLiteral("  "), {}, Marked("4")));
}

} // namespace
} // namespace plk

namespace plk {
namespace {

// The built-in styles are documents any tool that knows the schema accepts.
TEST(BuiltInStyleDocuments, PassTheInstalledSchema) {
    const QString styles = QStringLiteral(PLAKORIN_SOURCE_DIR "/data/styles");
    // Counting the files here lets styles be added without editing the test. With 12 files the
    // script must report "12 valid, 0 refused, 0 failures", so a run that skipped some documents
    // would not pass.
    const qsizetype count = QDir(styles).entryList({QStringLiteral("*.plk")}, QDir::Files).size();
    // An empty folder for the script's last argument, so that it adds nothing to the count.
    QTemporaryDir none;
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(PLAKORIN_SOURCE_DIR "/tests/model/validate_layout_documents.py"),
                  QStringLiteral(PLAKORIN_SOURCE_DIR "/data/plakorin-layout.schema.json"), styles,
                  none.path()});
    // Also fails when python3 cannot be started, before the exit code is looked at.
    ASSERT_TRUE(python.waitForFinished(120000));
    const QString out =
        QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
    EXPECT_EQ(python.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("%1 valid, 0 refused, 0 failures").arg(count)))
        << out.toStdString();
}

} // namespace
} // namespace plk
