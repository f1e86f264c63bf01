// The glyph disk cache: file names, the header record, saving and loading
// sets, trimming, and damaged files.
#include "support/child_process.h"
#include "support/test_support.h"
#include "test_fonts.h"
#include "text3d/disk_cache.h"
#include "text3d/text_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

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
    ASSERT_TRUE(engine.TextOut3D(a.Canvas(), 2, 2, "Default", effect));
    ASSERT_TRUE(other.TextOut3D(b.Canvas(), 2, 2, "Default", request));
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
        const QByteArray oldHeader = test::ReadFileBytes(header), oldData = test::ReadFileBytes(data);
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

// A damaged pair gives an error, leaves a usable set with nothing rendered,
// and the next drawing goes ahead.
TEST_F(DiskCache, DamagedFilesFailCleanly) {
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
    };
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
        const Status s = reader.TextOut3D(c.Canvas(), 0, 0, "az", request);
        EXPECT_FALSE(s) << what;
        EXPECT_FALSE(s.message().isEmpty()) << what;
        const TSmoothZeichensatz* set = reader.CharSets().CharSet(1);
        ASSERT_NE(set, nullptr) << what;
        EXPECT_EQ(set->CellBytes(), 0) << what;
        EXPECT_TRUE(reader.TextOut3D(c.Canvas(), 0, 0, "az", request)) << what;
    }
}

} // namespace
} // namespace plk
