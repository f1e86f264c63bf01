// The command line's glyph cache folder: which folders of other builds go.
#include "cli/glyph_cache_folder.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace plk::cli {
namespace {

using test::ScopedVariable;
using test::WriteFileBytes;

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
    // Age alone is not enough: the upper-case name and "fonts" are 40 days old and stay, because
    // only names of 32 lower-case hex digits count as ours. The third row's age works out as 45
    // minus kUnusedDays.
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
        if (s.withRecord) {
            ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("/fonts.record"), "old\n"));
            SetTime(folder + QStringLiteral("/fonts.record"), s.daysAgo);
        }
        // Creating files in a folder renews its modification time, so the folder is backdated
        // last.
        SetTime(folder, s.daysAgo);
    }
    ButtonTextRenderer text;
    // The constructor is the step under test: the siblings must be in place before it.
    const GlyphCacheFolder folder(text);
    ASSERT_TRUE(folder.Folder().startsWith(glyphs + u'/')) << folder.Folder().toStdString();
    EXPECT_TRUE(text.FontManager().UseDiskCache());
    for (const Sibling& s : siblings)
        EXPECT_EQ(QFileInfo::exists(glyphs + u'/' + QLatin1String(s.name)), s.stays) << s.name;
}

} // namespace
} // namespace plk::cli
