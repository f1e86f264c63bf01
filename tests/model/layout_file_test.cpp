/*
 * Checks the binary layout file: three records of 1260 bytes in a row, 3780 in all, written and
 * read without altering a byte. A sample set with leftover bytes and unusual values goes through
 * writing and reading. The other tests cover files that are too short, too long, missing or filled
 * with noise, and saves that fail, which must report an error and leave an existing file as it
 * was.
 */
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace plk {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

TLayoutSet SampleWithLeftovers() {
    TLayoutSet set = DefaultLayoutSet();
    // Leftover bytes past the end of counted strings must survive a round trip.
    std::memset(set.Over.ImageFile.Chars, 'Q', sizeof(set.Over.ImageFile.Chars));
    // The text is now \"QQQ\", and the remaining characters of the field are leftovers that
    // reading by length would never show.
    set.Over.ImageFile.Length = 3;
    set.Down.Text1.Chars[70] = '\x7f';
    set.Down.Reserved = -42;
    // The file stores plain numbers, so a value like this must come back as it is and not be
    // corrected.
    set.Default.Text1Effect.Site = 7;
    return set;
}

TEST(LayoutFile, SaveThenReadIsByteIdenticalIncludingLeftovers) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.PL4");
    const TLayoutSet set = SampleWithLeftovers();
    ASSERT_TRUE(WriteLayoutFile(path, set).ok());
    const QByteArray bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 3780);
    // The file is the serialized records and nothing else, so later tests can build files from
    // SerializeLayoutFile directly.
    EXPECT_EQ(bytes, SerializeLayoutFile(set));

    const auto read = ReadLayoutFile(path);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    // Comparing bytes instead of fields includes what lies behind the counted strings.
    EXPECT_TRUE(SameBytes(read->Default, set.Default));
    EXPECT_TRUE(SameBytes(read->Over, set.Over));
    EXPECT_TRUE(SameBytes(read->Down, set.Down));
    EXPECT_EQ(SerializeLayoutFile(*read), bytes);
}

TEST(LayoutFile, ShortFileReadsBeyondEndAndReplacesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("short.PL4");
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(1000, 'x')));
    TLayoutSet held = SampleWithLeftovers();
    const TLayoutSet before = held;
    // The records are returned inside the result and not written into a set of the caller, so a
    // failure has nothing to overwrite.
    const auto read = ReadLayoutFile(path);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.message(), QStringLiteral("Read beyond end of file"));
    EXPECT_TRUE(SameBytes(held.Default, before.Default)); // the caller's records stay
    // 3779 bytes: one short of the third record.
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(3779, 'x')));
    EXPECT_EQ(ReadLayoutFile(path).message(), QStringLiteral("Read beyond end of file"));
}

TEST(LayoutFile, LongerFileReadsItsFirst3780Bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("long.PL4");
    const TLayoutSet set = SampleWithLeftovers();
    // The 500 additional bytes follow the third record and must be ignored, not refused.
    ASSERT_TRUE(WriteFileBytes(path, SerializeLayoutFile(set) + QByteArray(500, 'z')));
    const auto read = ReadLayoutFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(SameBytes(read->Down, set.Down));
}

TEST(LayoutFile, MissingFileAndFolderErrors) {
    QTemporaryDir dir;
    EXPECT_EQ(ReadLayoutFile(dir.filePath("nope.PL4")).message(), QStringLiteral("File not found"));
    // A folder exists but cannot be read as a file, hence a different message than for a missing
    // name.
    EXPECT_EQ(ReadLayoutFile(dir.path()).message(), QStringLiteral("File access denied"));
}

TEST(LayoutFile, FailedSaveReportsAndLeavesTheOldFileIntact) {
    QTemporaryDir dir;
    // A folder that does not exist.
    const QString missing = dir.filePath("no/such/folder/x.PL4");
    const Status s = WriteLayoutFile(missing, DefaultLayoutSet());
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), QStringLiteral("Cannot create file %1").arg(missing));

    // A full disk: the write fails and reports it.
    if (QFile::exists("/dev/full")) {
        const Status full = WriteLayoutFile("/dev/full", DefaultLayoutSet());
        ASSERT_FALSE(full.ok());
        EXPECT_EQ(full.message(), QStringLiteral("Disk full"));
        // A save that replaced its target by renaming a new file over it would turn the device
        // into a regular file.
        EXPECT_FALSE(QFileInfo("/dev/full").isFile()); // the device is still a device
    }

    // A folder that cannot be written: the existing file stays byte-identical.
    const QString sub = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkdir(sub));
    const QString target = sub + "/keep.PL4";
    const QByteArray old(3780, 'o');
    ASSERT_TRUE(WriteFileBytes(target, old));
    // Without write permission on the folder no file can be created or renamed in it, though the
    // target itself stays writable.
    QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner);
    const Status denied = WriteLayoutFile(target, DefaultLayoutSet());
    // The permission is restored before the checks, so that the temporary folder can be removed
    // even if one of them fails.
    QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!denied.ok()) { // root may write anyway; then there is nothing to check
        EXPECT_EQ(ReadFileBytes(target), old);
        EXPECT_EQ(QDir(sub).entryList(QDir::Files).size(), 1); // no temporary left behind
    }
}

TEST(LayoutFile, AnyBytesOfAnyLengthGiveRecordsOrAClearError) {
    std::mt19937 rng(12345);
    // The lengths lie on and around the ends of the records at 1260, 2520 and 3780, with zero and
    // a much longer file at the extremes.
    for (int len : {0, 1, 1259, 1260, 2520, 3779, 3780, 3781, 10000}) {
        QByteArray bytes(len, '\0');
        for (auto& c : bytes)
            c = static_cast<char>(rng());
        const auto r = ParseLayoutFile(bytes, QStringLiteral("r.PL4"));
        EXPECT_FALSE(r.ok());
        // Random length bytes overrun their strings: no layout holds them.
        EXPECT_EQ(r.message(), len < 3780 ? QStringLiteral("Read beyond end of file")
                                          : QStringLiteral("r.PL4 is not a Plakorin layout"));
        // The same bytes with every string's length within its field read
        // as records that write back whole.
        if (len >= 3780) {
            // The records are filled from the raw bytes, bypassing the parser, which would refuse
            // them. The state numbers 1 to 3 give the offsets 0, 1260 and 2520.
            TLayoutSet set;
            const std::vector<char> records(bytes.begin(), bytes.begin() + 3780);
            for (int s : {bstDefault, bstOver, bstDown})
                std::memcpy(&set.ForState(s), records.data() + (s - 1) * sizeof(TButtonLayout),
                            sizeof(TButtonLayout));
            for (int s : {bstDefault, bstOver, bstDown}) {
                TButtonLayout& l = set.ForState(s);
                for (auto* e : {&l.Text1Effect, &l.Text2Effect})
                    e->FontName.Length %= 71;
                // The divisor is the capacity plus one, so a full string stays possible: 200
                // becomes 48, and 75 stays 75. The picture paths need no such step, as their 255
                // characters cover any value of a length byte.
                l.Text1.Length %= 76;
                l.Text2.Length %= 76;
                l.FormatTag.Length %= 5;
                l.StateTag.Length %= 5;
            }
            const QByteArray fitted = SerializeLayoutFile(set);
            // The bytes after the third record are put back, none for 3780 and 6220 for 10000, to
            // show that they do not affect the result.
            const auto f = ParseLayoutFile(fitted + bytes.mid(3780), {});
            ASSERT_TRUE(f.ok());
            EXPECT_EQ(SerializeLayoutFile(*f), fitted);
            EXPECT_LE(f->Down.Text2BackgroundFile.ToQString().size(), 255);
        }
    }
}

} // namespace
} // namespace plk
