// What glyphs kept on disk are trusted by: the program key and the record
// of the font configuration.
#include "cli/font_inputs.h"
#include "platform/tfont.h"
#include "support/child_process.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plk::cli {
namespace {

using plk::test::ChildOutcome;
using plk::test::RunInChild;
using plk::test::ScopedVariable;

TEST(FontProgramKey, FollowsTheVariablesFontsDependOnAndNoOthers) {
    const QByteArray before = FontProgramKey();
    EXPECT_EQ(FontProgramKey(), before);
    for (const char* name : {"FC_LANG", "FONTCONFIG_FILE", "FONTCONFIG_PATH", "QT_SCALE_FACTOR",
                             "LC_ALL", "LANG", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "HOME"}) {
        {
            const ScopedVariable set(name, "/plakorin-test-value");
            EXPECT_NE(FontProgramKey(), before) << name;
        }
        EXPECT_EQ(FontProgramKey(), before) << name;
    }
    const ScopedVariable unrelated("PLAKORIN_TEST_UNRELATED", "1");
    EXPECT_EQ(FontProgramKey(), before);
}

bool WriteText(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// Every file and folder below `root` dated back to 2000, so that any change
// made after shows in the time even on a coarse clock.
void Backdate(const QString& root) {
    const timespec old[2] = {{946684800, 0}, {946684800, 0}};
    utimensat(AT_FDCWD, QFile::encodeName(root).constData(), old, 0);
    for (const QString& name :
         QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString path = root + u'/' + name;
        if (QFileInfo(path).isDir())
            Backdate(path);
        else
            utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0);
    }
}

struct ConfigurationChange {
    const char* what;
    bool stillTrusted;
    std::function<bool(const QString& root)> make;
};

const ConfigurationChange kChanges[] = {
    {"nothing", true, [](const QString&) { return true; }},
    {"the configuration file rewritten", false,
     [](const QString& r) { return WriteText(r + "/etc/fonts.conf", "<fontconfig/>\n"); }},
    {"a file added beside it", false,
     [](const QString& r) { return WriteText(r + "/etc/local.conf", "<fontconfig/>\n"); }},
    {"a file added to an included folder", false,
     [](const QString& r) { return WriteText(r + "/etc/conf.d/20-more.conf", "<fontconfig/>\n"); }},
    {"an included file changed", false,
     [](const QString& r) {
         return WriteText(r + "/etc/conf.d/10-some.conf", "<fontconfig></fontconfig>\n");
     }},
    {"a font added", false, [](const QString& r) { return WriteText(r + "/fonts/new.ttf", "x"); }},
    {"a font subfolder made", false,
     [](const QString& r) { return QDir(r).mkpath("fonts/sub/deeper"); }},
    {"the user's configuration folder made", false,
     [](const QString& r) { return QDir(r).mkpath("home/.config/fontconfig"); }},
    {"the user's font folder made", false,
     [](const QString& r) { return QDir(r).mkpath("home/.local/share/fonts"); }},
    {"an unrelated file in the home folder", true,
     [](const QString& r) { return WriteText(r + "/home/notes.txt", "x"); }},
};

class FontConfigurationRecordChange : public ::testing::TestWithParam<ConfigurationChange> {};

// In a child process, which can load a configuration of its own: the record
// of a small configuration, then the change, then the check.
TEST_P(FontConfigurationRecordChange, IsSeenWhereverItTouchesTheConfiguration) {
    const ConfigurationChange& change = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString r = dir.path();
    ASSERT_TRUE(QDir(r).mkpath("etc/conf.d") && QDir(r).mkpath("fonts/sub") &&
                QDir(r).mkpath("home") && QDir(r).mkpath("cache"));
    ASSERT_TRUE(WriteText(r + "/etc/fonts.conf",
                          "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + QFile::encodeName(r) +
                              "/fonts</dir>\n  <cachedir>" + QFile::encodeName(r) +
                              "/cache</cachedir>\n  <include ignore_missing=\"yes\">" +
                              QFile::encodeName(r) +
                              "/etc/conf.d</include>\n  <include ignore_missing=\"yes\">" +
                              QFile::encodeName(r) + "/etc/local.conf</include>\n</fontconfig>\n"));
    ASSERT_TRUE(WriteText(r + "/etc/conf.d/10-some.conf", "<fontconfig/>\n"));
    ASSERT_TRUE(WriteText(r + "/fonts/sub/old.ttf", "x"));
    Backdate(r);
    const ChildOutcome outcome = RunInChild({}, [&](int report) {
        setenv("FONTCONFIG_FILE", QFile::encodeName(r + "/etc/fonts.conf").constData(), 1);
        setenv("HOME", QFile::encodeName(r + "/home").constData(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        if (!FcInitReinitialize()) return 3;
        const QByteArray record = FontConfigurationRecord();
        // The record names what was read: the test's own files.
        if (!record.contains(
                QFile::encodeName(r + "/etc/conf.d/10-some.conf").toPercentEncoding("/")) ||
            !record.contains(QFile::encodeName(r + "/fonts/sub").toPercentEncoding("/"))) {
            if (write(report, record.constData(), size_t(record.size())) < 0) return 2;
            return 4;
        }
        if (!FontConfigurationUnchanged(record)) return 5;
        if (!change.make(r)) return 6;
        return FontConfigurationUnchanged(record) ? 1 : 0;
    });
    ASSERT_TRUE(outcome.exited) << change.what;
    ASSERT_LT(outcome.code, 2) << change.what << ": step " << outcome.code << "\n"
                               << outcome.report.toStdString();
    EXPECT_EQ(outcome.code == 1, change.stillTrusted) << change.what;
}

INSTANTIATE_TEST_SUITE_P(Changes, FontConfigurationRecordChange, ::testing::ValuesIn(kChanges),
                         [](const auto& param) {
                             std::string name;
                             for (const char* c = param.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(FontConfigurationRecord, AnythingElseIsNotTrusted) {
    const QByteArray real = FontConfigurationRecord();
    ASSERT_TRUE(FontConfigurationUnchanged(real));
    const QByteArray header = real.left(real.indexOf('\n') + 1);
    const QByteArray cases[] = {
        QByteArray(),
        "x\n",
        header.chopped(1),              // no line end
        header + "- /surely/not/there", // a last line cut short
        header + "nospace\n",
        header + "1:2:3 \n",               // no path
        "plakorin font configuration 0\n", // another version
        real + "- %2Fetc\n",               // /etc does exist
    };
    for (const QByteArray& c : cases)
        EXPECT_FALSE(FontConfigurationUnchanged(c)) << c.toStdString();
    // A place noted as missing is trusted while it stays missing.
    EXPECT_TRUE(FontConfigurationUnchanged(header + "- /surely/not/there\n"));
}

// The files a font is drawn from are found, and a record naming them sees a
// rewrite in place, which changes neither their folder nor its time.
TEST(FontConfigurationRecord, SeesAFontFileRewrittenInPlace) {
    TFont arial;
    const QByteArrayList files = FontFilesOf(arial.ToQFont());
    ASSERT_FALSE(files.isEmpty());
    for (const QByteArray& file : files)
        EXPECT_TRUE(QFileInfo(QFile::decodeName(file)).isFile()) << file.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString font = dir.filePath(QStringLiteral("face.ttf"));
    ASSERT_TRUE(WriteText(font, "old face"));
    Backdate(dir.path());
    const QByteArray record = FontConfigurationRecord({QFile::encodeName(font)});
    ASSERT_TRUE(FontConfigurationUnchanged(record));
    QFile f(font);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.write("new") == 3);
    f.close();
    EXPECT_FALSE(FontConfigurationUnchanged(record));
}

// A record made with an earlier one keeps every line of it: a line no
// longer true there makes the new record untrusted too.
TEST(FontConfigurationRecord, TakesInTheLinesOfAnEarlierOne) {
    const QByteArray real = FontConfigurationRecord();
    const QByteArray header = real.left(real.indexOf('\n') + 1);
    const QByteArray missing = header + "- /surely/not/there\n";
    const QByteArray merged = FontConfigurationRecord({}, missing);
    EXPECT_TRUE(merged.contains("- /surely/not/there\n"));
    EXPECT_TRUE(FontConfigurationUnchanged(merged));
    EXPECT_FALSE(FontConfigurationUnchanged(FontConfigurationRecord({}, header + "- %2Fetc\n")));
    // Anything that is not a record adds nothing.
    EXPECT_EQ(FontConfigurationRecord({}, "not a record\n- %2Fetc\n"), real);
}

} // namespace
} // namespace plk::cli
