// The glyph disk cache: file names, the header record, saving and loading
// sets, trimming, and damaged files.
#include "support/child_process.h"
#include "support/test_support.h"
#include "test_fonts.h"
#include "text3d/char_set_key.h"
#include "text3d/disk_cache.h"
#include "text3d/text_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plk {
namespace {

using test::Arial;

int32_t Int32At(const QByteArray& b, int offset) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(uint8_t(b[offset + i])) << (8 * i);
    return int32_t(u);
}

void PutInt32(QByteArray& b, int offset, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char(uint8_t(uint32_t(v) >> (8 * i)));
}

TEST(DiskCacheName, ValuesInTheirOrderThenTheFontName) {
    const TFont3D defaults;
    TFont arial = Arial(16);
    ASSERT_EQ(arial.Height(), -21);
    EXPECT_EQ(DiskCacheBaseName(QStringLiteral("FontCache3D"), arial, defaults) +
                  QStringLiteral(".Hdr"),
              QStringLiteral("FontCache3D/0016-21300100320013500020Arial.Hdr"));

    TFont times = Arial(12);
    times.Name = QStringLiteral("Times New Roman");
    times.Style = fsBold | fsItalic;
    times.Pitch = fpFixed;
    TFont3D effect;
    effect.SetAltitude(2.5);
    effect.Border().SetHeight(0);
    effect.Shadow().SetColor(0);
    effect.SetViewDirection(0);
    effect.SetAntialiasing(true);
    effect.Shadow().SetStyle(sfssDiffuse);
    effect.SetSite(sfpRaised);
    // style 3, pitch 2, 12 points, height -16, 250, 0, 0, 0, 1, 1, 2
    EXPECT_EQ(DiskCacheBaseName(QStringLiteral("c"), times, effect),
              QStringLiteral("c/3212-16250000112Times New Roman"));

    // A font name cannot lead out of the folder.
    TFont odd = Arial(16);
    odd.Name = QStringLiteral("../x/..\\y");
    EXPECT_EQ(DiskCacheBaseName(QStringLiteral("c"), odd, defaults),
              QStringLiteral("c/0016-21300100320013500020.._x_.._y"));
}

class DiskCache : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString dir;
    TextEngine engine;
    TFont font = Arial(16);
    TFont3D effect;
    TBitmap canvas{120, 40};

    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dir = tmp.path() + QStringLiteral("/FontCache3D");
        Configure(engine);
        canvas.Canvas().Font = font;
    }
    void Configure(TextEngine& e) {
        e.Cache().Settings().DiskCacheDirectory = dir;
        e.Cache().Settings().UseDiskCache = true;
    }
    // `text` drawn by an engine without a disk cache.
    QImage PlainDrawing(std::string_view text) {
        TextEngine plain;
        TBitmap b(120, 40);
        b.Canvas().Font = font;
        TFont3D fx; // the fixture's effect is the default one
        plain.TextOut3D(b.Canvas(), 0, 0, text, fx);
        return b.Image();
    }
    QString Base() const { return DiskCacheBaseName(dir, font, effect); }
    QStringList Files() const {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Renders `text` into the set of (font, effect) and saves it.
    int SaveText(TextEngine& e, std::string_view text) {
        e.TextWidth3D(font, text, effect);
        const int slot = e.Cache().CharSetIndex(font, effect);
        EXPECT_TRUE(e.Cache().SaveCharSet(slot));
        return slot;
    }
};

TEST_F(DiskCache, HeaderRecordIsLittleEndianAt2188Bytes) {
    SaveText(engine, "AB");
    const TSmoothZeichensatz& set = *engine.CharSets().CharSet(1);
    const QByteArray h = test::ReadFileBytes(Base() + QStringLiteral(".Hdr"));
    ASSERT_EQ(h.size(), 2188);
    EXPECT_EQ(Int32At(h, 0), -21);
    EXPECT_EQ(Int32At(h, 4), 16);
    EXPECT_EQ(Int32At(h, 8), 96);
    EXPECT_EQ(uint8_t(h[12]), 5);
    EXPECT_EQ(h.mid(13, 5), QByteArray("Arial"));
    EXPECT_EQ(uint8_t(h[113]), 0); // style
    EXPECT_EQ(uint8_t(h[114]), 0); // pitch
    EXPECT_EQ(Int32At(h, 116), 300);
    EXPECT_EQ(Int32At(h, 120), 100);
    EXPECT_EQ(Int32At(h, 124), 32);
    EXPECT_EQ(Int32At(h, 128), 135);
    EXPECT_EQ(Int32At(h, 132), -4);
    EXPECT_EQ(uint8_t(h[136]), sfssSharp);
    EXPECT_EQ(uint8_t(h[137]), sfpFlying);
    EXPECT_EQ(Int32At(h, 140 + 4 * 'A'), set.Chars['A'].Width);
    EXPECT_EQ(Int32At(h, 1164 + 4 * 'B'), set.Chars['B'].Height);
    EXPECT_EQ(Int32At(h, 140 + 4 * 'C'), -1);
    const QByteArray data = test::ReadFileBytes(Base() + QStringLiteral(".Dat"));
    EXPECT_EQ(data.size(), set.CellBytes());
    // Cells in code order: A first.
    EXPECT_EQ(data.left(qsizetype(set.Chars['A'].Data.size())),
              QByteArray(reinterpret_cast<const char*>(set.Chars['A'].Data.data()),
                         qsizetype(set.Chars['A'].Data.size())));
}

TEST_F(DiskCache, SavedSetLoadsBackWithIdenticalCells) {
    SaveText(engine, "Default");
    const TSmoothZeichensatz& saved = *engine.CharSets().CharSet(1);

    TextEngine other;
    Configure(other);
    TFont3D request;
    const TObtainedCharSet cs = other.Cache().ObtainCharSet(font, request);
    ASSERT_TRUE(cs.Disk) << cs.Disk.message().toStdString();
    EXPECT_EQ(request.CellOverlap, -4);
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(cs.Set->Chars[code].Width, saved.Chars[code].Width) << code;
        EXPECT_EQ(cs.Set->Chars[code].Height, saved.Chars[code].Height) << code;
        EXPECT_EQ(cs.Set->Chars[code].Data, saved.Chars[code].Data) << code;
    }

    // Drawing with the loaded set renders nothing and looks the same.
    TBitmap a(120, 40), b(120, 40);
    a.Canvas().Font = b.Canvas().Font = font;
    engine.TextOut3D(a.Canvas(), 2, 2, "Default", effect);
    other.TextOut3D(b.Canvas(), 2, 2, "Default", request);
    EXPECT_EQ(other.Cache().GlyphsRendered(), 0);
    EXPECT_EQ(a.Image(), b.Image());
}

// A save cut off by a full disk says so, leaves no temporary file and never
// a header beside cells it does not describe: a header that fails keeps the
// old pair; cells that fail take the new header with them.
TEST_F(DiskCache, SaveOnAFullDiskKeepsNoMismatchedPair) {
    const QString header = Base() + QStringLiteral(".Hdr"), data = Base() + QStringLiteral(".Dat");
    struct Case {
        rlim_t limit;
        bool headerKept;
    };
    for (const Case c : {Case{1000, true}, Case{3000, false}}) {
        SaveText(engine, "A");
        const QByteArray oldHeader = test::ReadFileBytes(header),
                         oldData = test::ReadFileBytes(data);
        ASSERT_EQ(oldHeader.size(), 2188);
        engine.TextWidth3D(font, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", effect); // more cells to write
        const int slot = engine.Cache().CharSetIndex(font, effect);
        const test::ChildOutcome outcome = test::RunInChild({c.limit}, [&](int report) {
            const Status s = engine.Cache().SaveCharSet(slot);
            test::WriteReport(report, s.message().toUtf8());
            return s ? 0 : 1;
        });
        EXPECT_EQ(outcome.code, 1) << c.limit;
        EXPECT_EQ(outcome.report, QByteArray("Disk full")) << c.limit;
        EXPECT_EQ(test::ReadFileBytes(data), oldData) << c.limit;
        EXPECT_EQ(QFileInfo::exists(header), c.headerKept) << c.limit;
        if (c.headerKept) {
            EXPECT_EQ(test::ReadFileBytes(header), oldHeader) << c.limit;
        }
        EXPECT_EQ(Files().size(), c.headerKept ? 2 : 1) << Files().join(u' ').toStdString();
    }
}

TEST_F(DiskCache, EvictionSavesTheSetAndALaterAdditionLoadsIt) {
    engine.Cache().Settings().MemoryCacheSizeMax = 0;
    engine.TextWidth3D(font, "Hi", effect);
    TFont3D other;
    other.SetSite(sfpRaised);
    engine.TextWidth3D(font, "x", other); // evicts the first set to disk
    EXPECT_TRUE(QFileInfo::exists(Base() + QStringLiteral(".Dat")));

    // It comes back with its cells, renders what is missing on demand...
    const int64_t before = engine.Cache().GlyphsRendered();
    engine.TextWidth3D(font, "Hit", effect);
    EXPECT_EQ(engine.Cache().GlyphsRendered(), before + 1);
    // ...and is saved again, with them, at its next eviction.
    engine.TextWidth3D(font, "x", other);
    TextEngine fresh;
    Configure(fresh);
    TFont3D request;
    const TObtainedCharSet cs = fresh.Cache().ObtainCharSet(font, request);
    EXPECT_TRUE(cs.Set->Chars['t'].Rendered());
    EXPECT_TRUE(cs.Set->Chars['H'].Rendered());
}

TEST_F(DiskCache, TrimWithBudgetZeroDeletesEveryFile) {
    for (double altitude : {1.0, 2.0, 3.0}) {
        effect.SetAltitude(altitude);
        SaveText(engine, "ab");
    }
    EXPECT_EQ(Files().size(), 6);
    engine.Cache().Settings().DiskCacheSizeMax = 0;
    EXPECT_TRUE(engine.Cache().TrimDiskCache());
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(DiskCache, TrimDeletesTheOldestPairsFirst) {
    QStringList bases;
    qint64 dataBytes = 0;
    for (double altitude : {1.0, 2.0, 3.0}) {
        effect.SetAltitude(altitude);
        SaveText(engine, "ab");
        bases << Base();
        dataBytes = QFileInfo(Base() + QStringLiteral(".Dat")).size();
    }
    // Oldest: the second set, then the third, then the first.
    const QDateTime now = QDateTime::currentDateTime();
    const int ageDays[] = {1, 3, 2};
    for (int i = 0; i < 3; ++i) {
        QFile f(bases[i] + QStringLiteral(".Dat"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(now.addDays(-ageDays[i]), QFileDevice::FileModificationTime));
    }
    // Room for two of the three sets (every set's data is about the same size).
    engine.Cache().Settings().DiskCacheSizeMax = int32_t(2 * (dataBytes + 2188) + 50);
    EXPECT_TRUE(engine.Cache().TrimDiskCache());
    EXPECT_FALSE(QFileInfo::exists(bases[1] + QStringLiteral(".Dat")));
    EXPECT_FALSE(QFileInfo::exists(bases[1] + QStringLiteral(".Hdr")));
    EXPECT_TRUE(QFileInfo::exists(bases[0] + QStringLiteral(".Hdr")));
    EXPECT_TRUE(QFileInfo::exists(bases[2] + QStringLiteral(".Dat")));
}

TEST_F(DiskCache, HardEdgedSetsStayInMemory) {
    font.Smoothing = false;
    SaveText(engine, "ab");
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(DiskCache, AHeaderOfAnotherKeyIsNotLoaded) {
    SaveText(engine, "ab");
    QByteArray h = test::ReadFileBytes(Base() + QStringLiteral(".Hdr"));
    PutInt32(h, 8, 120); // another resolution: the name has no room for it
    ASSERT_TRUE(test::WriteFileBytes(Base() + QStringLiteral(".Hdr"), h));
    TextEngine other;
    Configure(other);
    TFont3D request;
    const TObtainedCharSet cs = other.Cache().ObtainCharSet(font, request);
    EXPECT_TRUE(cs.Disk);
    EXPECT_FALSE(cs.Set->Chars['a'].Rendered());
}

// A damaged or foreign pair is a miss: the load reports it, leaves a usable
// set with nothing rendered, and the text is drawn as if no cache existed.
TEST_F(DiskCache, DamagedFilesAreACacheMiss) {
    using Damage = std::function<void(QByteArray & header, QByteArray & data, bool& keepData)>;
    const std::pair<const char*, Damage> cases[] = {
        {"short header", [](QByteArray& h, QByteArray&, bool&) { h.truncate(100); }},
        {"long header", [](QByteArray& h, QByteArray&, bool&) { h.append('x'); }},
        {"empty header", [](QByteArray& h, QByteArray&, bool&) { h.clear(); }},
        {"name of 101", [](QByteArray& h, QByteArray&, bool&) { h[12] = char(101); }},
        {"width 5000", [](QByteArray& h, QByteArray&, bool&) { PutInt32(h, 140 + 4 * 'a', 5000); }},
        {"negative width",
         [](QByteArray& h, QByteArray&, bool&) { PutInt32(h, 140 + 4 * 'a', -7); }},
        {"half rendered",
         [](QByteArray& h, QByteArray&, bool&) { PutInt32(h, 140 + 4 * 'z', -1); }},
        {"rendered from nothing",
         [](QByteArray& h, QByteArray&, bool&) { PutInt32(h, 1164 + 4 * 'q', 5); }},
        {"huge cells",
         [](QByteArray& h, QByteArray&, bool&) {
             for (int i = 0; i < 256; ++i) {
                 PutInt32(h, 140 + 4 * i, 4096);
                 PutInt32(h, 1164 + 4 * i, 4096);
             }
         }},
        {"positive overlap", [](QByteArray& h, QByteArray&, bool&) { PutInt32(h, 132, 3); }},
        {"absurd overlap", [](QByteArray& h, QByteArray&, bool&) { PutInt32(h, 132, -2000000); }},
        {"data missing", [](QByteArray&, QByteArray&, bool& keep) { keep = false; }},
        {"data short", [](QByteArray&, QByteArray& d, bool&) { d.chop(1); }},
        {"data long", [](QByteArray&, QByteArray& d, bool&) { d.append('x'); }},
        {"data empty", [](QByteArray&, QByteArray& d, bool&) { d.clear(); }},
        {"foreign header", [](QByteArray& h, QByteArray&, bool&) { h.fill('x'); }},
        // Damage that keeps every size right.
        {"data zeroed", [](QByteArray&, QByteArray& d, bool&) { d.fill('\0'); }},
        {"a bit of a cell flipped",
         [](QByteArray&, QByteArray& d, bool&) { d[d.size() / 2] = char(d[d.size() / 2] ^ 0x10); }},
        {"another overlap",
         [](QByteArray& h, QByteArray&, bool&) { PutInt32(h, 132, Int32At(h, 132) - 1); }},
        {"checksum damaged", [](QByteArray& h, QByteArray&, bool&) { h[110] = char(h[110] ^ 1); }},
    };
    const QImage expected = PlainDrawing("az");
    for (const auto& [what, damage] : cases) {
        QDir(dir).removeRecursively();
        TextEngine writer;
        Configure(writer);
        SaveText(writer, "az");
        const QString hdr = Base() + QStringLiteral(".Hdr"), dat = Base() + QStringLiteral(".Dat");
        QByteArray h = test::ReadFileBytes(hdr), d = test::ReadFileBytes(dat);
        bool keepData = true;
        damage(h, d, keepData);
        ASSERT_TRUE(test::WriteFileBytes(hdr, h));
        if (keepData)
            ASSERT_TRUE(test::WriteFileBytes(dat, d));
        else
            ASSERT_TRUE(QFile::remove(dat));

        TextEngine reader;
        Configure(reader);
        TBitmap c(120, 40);
        c.Canvas().Font = font;
        TFont3D request;
        const TObtainedCharSet cs = reader.Cache().ObtainCharSet(font, request);
        EXPECT_FALSE(cs.Disk) << what;
        EXPECT_FALSE(cs.Disk.message().isEmpty()) << what;
        ASSERT_NE(cs.Set, nullptr) << what;
        EXPECT_EQ(cs.Set->CellBytes(), 0) << what;
        reader.TextOut3D(c.Canvas(), 0, 0, "az", request);
        EXPECT_EQ(c.Image(), expected) << what;

        TextEngine drawer; // the same files met by the drawing itself
        Configure(drawer);
        TBitmap d2(120, 40);
        d2.Canvas().Font = font;
        TFont3D effect2;
        drawer.TextOut3D(d2.Canvas(), 0, 0, "az", effect2);
        EXPECT_EQ(d2.Image(), expected) << what;
    }
}

// A folder the cache cannot use, met when a set is saved (on eviction) or
// looked for: every drawing still goes ahead and looks as without a cache.
TEST_F(DiskCache, UnusableFoldersAreACacheMiss) {
    const QImage expected = PlainDrawing("az");
    const QString file = tmp.path() + QStringLiteral("/plain-file");
    ASSERT_TRUE(test::WriteFileBytes(file, "not a folder"));
    struct Case {
        const char* what;
        QString folder;
        bool readOnly;
    };
    const Case cases[] = {
        {"folder is a file", file, false},
        {"folder inside a file", file + QStringLiteral("/FontCache3D"), false},
        {"read-only folder", tmp.path() + QStringLiteral("/locked"), true},
    };
    for (const Case& c : cases) {
        if (c.readOnly) {
            if (geteuid() == 0) continue; // permissions do not stop the superuser
            ASSERT_TRUE(QDir().mkpath(c.folder));
            ASSERT_TRUE(QFile::setPermissions(c.folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        TextEngine e;
        e.Cache().Settings().DiskCacheDirectory = c.folder;
        e.Cache().Settings().UseDiskCache = true;
        e.Cache().Settings().MemoryCacheSizeMax = 0; // every new set evicts one
        TFont3D other;
        other.SetSite(sfpRaised);
        for (TFont3D* fx : {&effect, &other, &effect}) {
            TBitmap b(120, 40);
            b.Canvas().Font = font;
            e.TextOut3D(b.Canvas(), 0, 0, "az", *fx);
            if (fx == &effect) {
                EXPECT_EQ(b.Image(), expected) << c.what;
            }
        }
        EXPECT_TRUE(QFileInfo(file).isFile()) << c.what;
        if (c.readOnly)
            QFile::setPermissions(c.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Links and pipes planted at the names of a pair: a save replaces a link
// (never writing through it), a load takes either as a miss without
// waiting for a pipe's other end, and the text looks as without a cache.
TEST_F(DiskCache, PlantedLinksAndPipesAreNeverFollowedNorWaitedFor) {
    const QImage expected = PlainDrawing("az");
    const QString victim = tmp.path() + QStringLiteral("/victim.txt");
    const QByteArray words = "the user's own words";
    struct Case {
        const char* what;
        const char* extension;
        bool pipe;
    };
    const Case cases[] = {
        {"link at the header", ".Hdr", false}, {"link at the cells", ".Dat", false},
        {"link at the lock", ".Lck", false},   {"pipe at the header", ".Hdr", true},
        {"pipe at the cells", ".Dat", true},   {"pipe at the lock", ".Lck", true},
    };
    for (const Case& c : cases) {
        QDir(dir).removeRecursively();
        ASSERT_TRUE(test::WriteFileBytes(victim, words));
        {
            TextEngine writer;
            Configure(writer);
            SaveText(writer, "az");
        }
        const QString planted = Base() + QLatin1String(c.extension);
        QFile::remove(planted);
        if (c.pipe)
            ASSERT_EQ(mkfifo(QFile::encodeName(planted).constData(), 0600), 0) << c.what;
        else
            ASSERT_TRUE(QFile::link(victim, planted)) << c.what;
        // In children: a wait for a pipe ends with the child, not the test.
        const test::ChildOutcome drawn = test::RunInChild({}, [&](int) {
            TextEngine reader;
            Configure(reader);
            TBitmap b(120, 40);
            b.Canvas().Font = font;
            TFont3D fx;
            reader.TextOut3D(b.Canvas(), 0, 0, "az", fx);
            return b.Image() == expected ? 0 : 1;
        });
        EXPECT_TRUE(drawn.exited) << c.what;
        EXPECT_EQ(drawn.code, 0) << c.what;
        const test::ChildOutcome saved = test::RunInChild({}, [&](int) {
            TextEngine w;
            Configure(w);
            w.TextWidth3D(font, "az", effect);
            return w.Cache().SaveCharSet(w.Cache().CharSetIndex(font, effect)) ? 0 : 1;
        });
        EXPECT_TRUE(saved.exited) << c.what;
        EXPECT_EQ(test::ReadFileBytes(victim), words) << c.what;
        // A lock that cannot be taken makes the save give up; a header or
        // cells file is replaced by the pair's own.
        const bool atTheLock = QLatin1String(c.extension) == QLatin1String(".Lck");
        EXPECT_EQ(saved.code, atTheLock ? 1 : 0) << c.what;
        if (!atTheLock) {
            EXPECT_TRUE(QFileInfo(planted).isFile() && !QFileInfo(planted).isSymLink()) << c.what;
        }
    }
}

// A cache folder that is a link, belongs to another user or may be written
// by others is not used: nothing there is read, written or deleted, and the
// text looks as without a cache.
TEST_F(DiskCache, FoldersNotTheUsersOwnAreNotUsed) {
    const QImage expected = PlainDrawing("az");
    struct Case {
        const char* what;
        std::function<bool(const QString& target, const QString& link)> make; // gives the folder
        bool needsRoot;
    };
    const Case cases[] = {
        {"a link to another folder",
         [](const QString& target, const QString& link) { return QFile::link(target, link); },
         false},
        {"writable by others",
         [](const QString& target, const QString&) {
             return chmod(QFile::encodeName(target).constData(), 0777) == 0;
         },
         false},
        {"another user's",
         [](const QString& target, const QString&) {
             return chown(QFile::encodeName(target).constData(), 4242, 4242) == 0;
         },
         true},
    };
    const QStringList lookalikes = {QStringLiteral("20240101120000000.Dat"),
                                    QStringLiteral("20240101120000000.Hdr")};
    int n = 0;
    for (const Case& c : cases) {
        if (c.needsRoot && geteuid() != 0) continue;
        const QString target = tmp.path() + QStringLiteral("/target%1").arg(++n);
        const QString link = tmp.path() + QStringLiteral("/link%1").arg(n);
        ASSERT_TRUE(QDir().mkpath(target));
        for (const QString& name : lookalikes)
            ASSERT_TRUE(test::WriteFileBytes(target + u'/' + name, "keep me"));
        ASSERT_TRUE(c.make(target, link)) << c.what;
        dir = QFileInfo(link).isSymLink() ? link : target;

        TextEngine e;
        Configure(e);
        e.Cache().Settings().MemoryCacheSizeMax = 0; // every new set evicts one
        e.Cache().Settings().DiskCacheSizeMax = 0;   // and trims the folder
        TFont3D other;
        other.SetSite(sfpRaised);
        for (TFont3D* fx : {&effect, &other, &effect}) {
            TBitmap b(120, 40);
            b.Canvas().Font = font;
            e.TextOut3D(b.Canvas(), 0, 0, "az", *fx);
            if (fx == &effect) {
                EXPECT_EQ(b.Image(), expected) << c.what;
            }
        }
        EXPECT_FALSE(e.Cache().TrimDiskCache()) << c.what;
        EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                  lookalikes)
            << c.what;
    }
}

// Trimming deletes this cache's own pairs and nothing else in the folder.
TEST_F(DiskCache, TrimLeavesForeignFilesAlone) {
    SaveText(engine, "ab");
    const QStringList foreign = {QStringLiteral("notes.Dat"), QStringLiteral("notes.Hdr"),
                                 QStringLiteral("2024-report.Dat"), QStringLiteral("12.Dat"),
                                 QStringLiteral("photo.Hdr")};
    for (const QString& name : foreign)
        ASSERT_TRUE(test::WriteFileBytes(dir + u'/' + name, "keep me"));
    engine.Cache().Settings().DiskCacheSizeMax = 0;
    EXPECT_TRUE(engine.Cache().TrimDiskCache());
    QStringList left = Files();
    left.sort();
    QStringList kept = foreign;
    kept.sort();
    EXPECT_EQ(left, kept);
}

// Two writers saving the same key with different cells rendered, and two
// readers loading it, all at once: whatever a reader gets, every cell it
// loads is the cell of its own character, never another's.
TEST_F(DiskCache, ConcurrentSavesNeverPairAHeaderWithOtherCells) {
    // Two characters whose cells have the same size but not the same
    // pixels: a header of one writer beside the other's cells would load
    // without complaint and draw the wrong letter.
    TextEngine renderer;
    TFont3D fx;
    const std::string candidates = "0123456789bdpqnuEFHN";
    renderer.TextWidth3D(font, candidates, fx);
    const TSmoothZeichensatz& reference = *renderer.CharSets().CharSet(1);
    char first = 0, second = 0;
    for (char a : candidates)
        for (char b : candidates) {
            const TGlyphEntry &ea = reference.Chars[uint8_t(a)], &eb = reference.Chars[uint8_t(b)];
            if (!first && a != b && ea.Width == eb.Width && ea.Height == eb.Height &&
                ea.Data != eb.Data) {
                first = a;
                second = b;
            }
        }
    ASSERT_NE(first, 0) << "no two characters of the same cell size";
    // A set of the reference's key with nothing rendered, or only `c`.
    auto keyed = [&] {
        auto set = std::make_unique<TSmoothZeichensatz>();
        CopyCharSetKey(set->Font, reference.Font, set->Font3D, reference.Font3D);
        set->Font3D.CellOverlap = reference.Font3D.CellOverlap;
        return set;
    };
    auto only = [&](char c) {
        auto set = keyed();
        set->Chars[uint8_t(c)] = reference.Chars[uint8_t(c)];
        return set;
    };
    const std::unique_ptr<TSmoothZeichensatz> sets[2] = {only(first), only(second)};
    ASSERT_TRUE(SaveCharSetFiles(dir, *sets[0]));

    std::atomic<bool> stop{false};
    std::atomic<int> loads{0}, wrong{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w)
        threads.emplace_back([&, w] {
            while (!stop)
                (void)SaveCharSetFiles(dir, *sets[w]);
        });
    for (int r = 0; r < 2; ++r)
        threads.emplace_back([&] {
            while (!stop) {
                const auto set = keyed();
                const Result<TDiskLoad> loaded = LoadCharSetFiles(dir, *set);
                if (!loaded || *loaded != TDiskLoad::Loaded) continue;
                ++loads;
                for (int code = 0; code < 256; ++code) {
                    const TGlyphEntry& e = set->Chars[size_t(code)];
                    if (e.Rendered() && e.Data != reference.Chars[size_t(code)].Data) ++wrong;
                }
            }
        });
    // A second of hammering (longer only while no load got through) meets
    // the mismatch many times over when nothing keeps a pair together.
    const auto start = std::chrono::steady_clock::now();
    for (auto spent = std::chrono::steady_clock::duration{};
         spent < std::chrono::seconds(1) || (loads == 0 && spent < std::chrono::seconds(5));
         spent = std::chrono::steady_clock::now() - start)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stop = true;
    for (std::thread& t : threads)
        t.join();
    EXPECT_GT(loads.load(), 0);
    EXPECT_EQ(wrong.load(), 0) << "of " << loads.load() << " loads";
}

} // namespace
} // namespace plk
