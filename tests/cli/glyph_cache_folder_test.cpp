// The command line's glyph cache folder: which folders of other builds go,
// and which folders it refuses to use.
#include "cli/font_inputs.h"
#include "cli/glyph_cache_folder.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plk::cli {
namespace {

using test::ScopedVariable;
using test::WriteFileBytes;
namespace test = plk::test;

// Fills a temporary cache root with backdated sibling folders, then constructs a GlyphCacheFolder
// and checks which siblings are left. XDG_CACHE_HOME must point at the temporary root before that
// construction, or the real cache of whoever runs the test would be used. SetTime sets both access
// and modification time, and has to come after the writes it is meant to backdate.
void SetTime(const QString& path, int daysAgo) {
    const time_t t = QDateTime::currentDateTimeUtc().addDays(-daysAgo).toSecsSinceEpoch();
    const timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0)
        << path.toStdString();
}

TEST(GlyphCacheFolder, OnlyOurFoldersLongUnusedGoWhenANewOneIsMade) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const ScopedVariable cacheHome("XDG_CACHE_HOME", QFile::encodeName(root.path()).constData());
    const QString glyphs = root.path() + QStringLiteral("/plakorin/glyphs");
    struct Sibling {
        const char* name;
        int daysAgo;
        bool withRecord;
        bool stays;
    };
    const Sibling siblings[] = {
        {"0123456789abcdef0123456789abcdef", 40, true, false},
        {"00000000000000000000000000000001", 40, false, false}, // a first run cut short
        {"fedcba9876543210fedcba9876543210", 40 - GlyphCacheFolder::kUnusedDays + 5, true, true},
        {"0123456789ABCDEF0123456789ABCDEF", 40, true, true}, // not a name we make
        {"fonts", 40, true, true},
    };
    for (const Sibling& s : siblings) {
        const QString folder = glyphs + u'/' + QLatin1String(s.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(
            WriteFileBytes(folder + QStringLiteral("/0016-21300100300013000000Arial.Hdr"), "h"));
        ASSERT_TRUE(
            WriteFileBytes(folder + QStringLiteral("/0016-21300100300013000000Arial.Dat"), "d"));
        // The cells of shaped text go with the folder too.
        for (const char* ext : {".Hdr", ".Dat"})
            ASSERT_TRUE(WriteFileBytes(
                folder + QStringLiteral("/S-0123456789abcdef0123456789abcdef") + QLatin1String(ext),
                "s"));
        if (s.withRecord) {
            ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("/fonts.record"), "old\n"));
            SetTime(folder + QStringLiteral("/fonts.record"), s.daysAgo);
        }
        SetTime(folder, s.daysAgo);
    }
    ButtonTextRenderer text;
    const GlyphCacheFolder folder(text);
    ASSERT_TRUE(folder.Folder().startsWith(glyphs + u'/')) << folder.Folder().toStdString();
    EXPECT_TRUE(text.FontManager().UseDiskCache());
    for (const Sibling& s : siblings)
        EXPECT_EQ(QFileInfo::exists(glyphs + u'/' + QLatin1String(s.name)), s.stays) << s.name;
}

// A set evicted to the folder during the run is drawn from font files too:
// the record names them as well as those of the sets still in memory.
TEST(GlyphCacheFolder, TheRecordNamesTheFontFilesOfEvictedSets) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const ScopedVariable cacheHome("XDG_CACHE_HOME", QFile::encodeName(root.path()).constData());
    ButtonTextRenderer text;
    GlyphCacheFolder folder(text);
    ASSERT_FALSE(folder.Folder().isEmpty());
    text.FontManager().SetMemoryCacheSizeMax(0); // every new set evicts one
    TFont first, second;
    first.Name = QStringLiteral("Times New Roman");
    second.Name = QStringLiteral("Courier New");
    TFont3D effect;
    text.Engine().TextWidth3D(first, "ab", effect);
    text.Engine().TextWidth3D(second, "ab", effect); // the first set goes to the folder
    const QByteArrayList evicted = FontFilesOf(first.ToQFont());
    ASSERT_FALSE(evicted.isEmpty());
    ASSERT_TRUE(std::none_of(evicted.begin(), evicted.end(), [&](const QByteArray& f) {
        return FontFilesOf(second.ToQFont()).contains(f);
    })) << "the two fonts share files";
    folder.Finish();
    const QByteArray record =
        test::ReadFileBytes(folder.Folder() + QStringLiteral("/fonts.record"));
    for (const QByteArray& file : evicted)
        EXPECT_TRUE(record.contains(' ' + file.toPercentEncoding("/") + '\n'))
            << file.toStdString();
}

// Every file below `folder` with its bytes, links not followed.
QStringList Contents(const QString& folder) {
    QStringList all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all << path + u' ' + QString::fromLatin1(test::ReadFileBytes(path).toHex());
    }
    all.sort();
    return all;
}

// A folder on the way that is a link, belongs to another user or may be
// written by others is not used: the run draws without the cache, and
// nothing where the link leads is deleted, however much it looks like ours.
TEST(GlyphCacheFolder, FoldersNotTheUsersOwnAreNotUsed) {
    using Plant =
        std::function<bool(const QString& glyphs, const QString& build, const QString& victim)>;
    const auto linked = [](const QString& folder, const QString& victim) {
        return QDir(folder).removeRecursively() && QFile::link(victim, folder);
    };
    const auto mode = [](const QString& folder, mode_t m) {
        return chmod(QFile::encodeName(folder).constData(), m) == 0;
    };
    struct Case {
        const char* what;
        Plant plant;
        bool needsRoot;
    };
    const Case cases[] = {
        {"the glyphs folder is a link",
         [&](const QString& g, const QString&, const QString& v) { return linked(g, v); }, false},
        {"the build's folder is a link",
         [&](const QString&, const QString& b, const QString& v) { return linked(b, v); }, false},
        {"the glyphs folder may be written by others",
         [&](const QString& g, const QString&, const QString&) { return mode(g, 0777); }, false},
        {"the build's folder may be written by its group",
         [&](const QString&, const QString& b, const QString&) { return mode(b, 0770); }, false},
        {"the build's folder belongs to another user",
         [](const QString&, const QString& b, const QString&) {
             return chown(QFile::encodeName(b).constData(), 4242, 4242) == 0;
         },
         true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && geteuid() != 0) continue;
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const ScopedVariable cacheHome("XDG_CACHE_HOME",
                                       QFile::encodeName(root.path()).constData());
        const QString glyphs = root.path() + QStringLiteral("/plakorin/glyphs");
        QString build;
        {
            ButtonTextRenderer text;
            build = GlyphCacheFolder(text).Folder();
        }
        ASSERT_TRUE(build.startsWith(glyphs + u'/')) << build.toStdString();
        ASSERT_TRUE(QDir().mkpath(build));
        // What the user keeps elsewhere, named as the cache names its files.
        const QString victim = root.path() + QStringLiteral("/victim");
        const QString old = victim + QStringLiteral("/0123456789abcdef0123456789abcdef");
        ASSERT_TRUE(QDir().mkpath(old));
        for (const QString& folder : {victim, old}) {
            ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("/fonts.record"), "notes\n"));
            ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("/20240101120000000.Dat"), "d"));
            ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("/20240101120000000.Hdr"), "h"));
            SetTime(folder + QStringLiteral("/fonts.record"), 40);
            SetTime(folder, 40);
        }
        const QStringList before = Contents(victim);
        ASSERT_TRUE(c.plant(glyphs, build, victim)) << c.what;

        ButtonTextRenderer text;
        const GlyphCacheFolder folder(text);
        EXPECT_TRUE(folder.Folder().isEmpty()) << c.what << ": " << folder.Folder().toStdString();
        EXPECT_FALSE(text.FontManager().UseDiskCache()) << c.what;
        EXPECT_EQ(Contents(victim), before) << c.what;
    }
}

} // namespace
} // namespace plk::cli
