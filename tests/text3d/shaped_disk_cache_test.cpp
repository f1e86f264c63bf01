// Shaped cells on disk: a second engine takes them from the folder and
// draws the same pixels; a damaged, foreign or planted file is a miss that
// the next save replaces, and nothing a link names is read or written.
#include "support/test_support.h"
#include "text3d/disk_cache.h"
#include "text3d/shaped_disk_cache.h"
#include "text3d/text_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace plk {
namespace {

// One face (DejaVu Sans has the Arabic letters): one pair of files.
const QString kText = QStringLiteral("سلام عليكم");

TFont LineFont() {
    TFont f;
    f.Name = QStringLiteral("DejaVu Sans");
    f.SetSize(24);
    return f;
}

struct Drawn {
    QImage Image;
    int64_t Rendered = 0;
    int64_t Loaded = 0;
    bool Saved = false;
};

enum class Look { Raised, Flat, RaisedPaler };

// A new engine (as a new run) draws the line with cells kept in `folder`:
// raised with a diffuse shadow, flat, or raised with a paler shadow (cells
// of the same sizes, other pixels).
Drawn DrawWith(const QString& folder, Look look = Look::Raised) {
    TBitmap canvas(400, 80);
    canvas.Image().fill(Qt::white);
    canvas.Canvas().Font = LineFont();
    canvas.Canvas().Brush.Style = TBrushStyle::bsClear;
    TextEngine engine;
    engine.SetShapedCellFolder(folder);
    TFont3D e;
    if (look != Look::Flat) {
        e.SetSite(sfpRaised);
        e.Shadow().SetStyle(sfssDiffuse);
    }
    if (look == Look::RaisedPaler) e.Shadow().SetColor(uint8_t(e.Shadow().Color() / 2));
    engine.TextOut3D(canvas.Canvas(), 10, 10, engine.Shape(LineFont(), kText), e);
    Drawn d;
    d.Image = canvas.Image().copy();
    d.Rendered = engine.ShapedCells().Rendered();
    d.Loaded = engine.ShapedCells().Loaded();
    d.Saved = engine.SaveShapedCells();
    return d;
}

QStringList PairsIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("S-*")}, QDir::AllEntries | QDir::System,
                                  QDir::Name);
}

class ShapedDiskCache : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("cache"));
        cold = DrawWith(folder);
        ASSERT_GT(cold.Rendered, 0);
        ASSERT_TRUE(cold.Saved);
        const QStringList pairs = PairsIn(folder);
        ASSERT_EQ(pairs.size(), 2) << pairs.join(u' ').toStdString();
        ASSERT_TRUE(pairs[0].endsWith(QLatin1String(".Dat")));
        stem = folder + u'/' + pairs[0].chopped(4);
    }
    QTemporaryDir dir;
    QString folder;
    QString stem; // the pair's path without .Hdr or .Dat
    Drawn cold;
};

TEST_F(ShapedDiskCache, ASecondEngineTakesEveryCellFromTheFolder) {
    const QByteArray data = test::ReadFileBytes(stem + QStringLiteral(".Dat"));
    const Drawn warm = DrawWith(folder);
    EXPECT_EQ(warm.Rendered, 0);
    EXPECT_EQ(warm.Loaded, cold.Rendered);
    EXPECT_FALSE(warm.Saved); // nothing new to write
    EXPECT_EQ(warm.Image, cold.Image);
    EXPECT_EQ(test::ReadFileBytes(stem + QStringLiteral(".Dat")), data);

    // Another effect is another key: its cells are its own, never these.
    const Drawn other = DrawWith(folder, Look::Flat);
    EXPECT_GT(other.Rendered, 0);
    EXPECT_EQ(other.Loaded, 0);
    EXPECT_EQ(PairsIn(folder).size(), 4);
}

TEST_F(ShapedDiskCache, ADamagedForeignOrPlantedPairIsAMissAndIsRewritten) {
    const QString victim = dir.filePath(QStringLiteral("victim"));
    const QByteArray victimBytes = "the user's own file";
    // A pair of another key under this pair's name.
    const QString elsewhere = dir.filePath(QStringLiteral("other"));
    const Drawn paler = DrawWith(elsewhere, Look::RaisedPaler);
    ASSERT_TRUE(paler.Saved);
    ASSERT_NE(paler.Image, cold.Image);
    const QStringList foreign = PairsIn(elsewhere);
    ASSERT_EQ(foreign.size(), 2);

    const auto flip = [](const QString& path, qsizetype at) {
        QByteArray b = test::ReadFileBytes(path);
        if (b.isEmpty()) return false;
        b[at < 0 ? b.size() + at : at] = char(b[at < 0 ? b.size() + at : at] ^ 0x40);
        return test::WriteFileBytes(path, b);
    };
    const auto replace = [](const QString& path, const std::function<bool()>& plant) {
        return QFile::remove(path) && plant();
    };
    struct Case {
        const char* what;
        std::function<bool(const QString& hdr, const QString& dat)> damage;
    };
    const Case cases[] = {
        {"a flipped cell byte", [&](auto&, auto& dat) { return flip(dat, -7); }},
        {"a flipped header byte", [&](auto& hdr, auto&) { return flip(hdr, -3); }},
        {"a flipped key byte", [&](auto& hdr, auto&) { return flip(hdr, 14); }},
        {"cells cut short",
         [&](auto&, auto& dat) {
             return test::WriteFileBytes(dat, test::ReadFileBytes(dat).chopped(5));
         }},
        {"no data file", [&](auto&, auto& dat) { return QFile::remove(dat); }},
        {"a header of garbage",
         [&](auto& hdr, auto&) { return test::WriteFileBytes(hdr, "PLKS"); }},
        {"another key's pair",
         [&](auto& hdr, auto& dat) {
             return test::WriteFileBytes(hdr, test::ReadFileBytes(elsewhere + u'/' + foreign[1])) &&
                    test::WriteFileBytes(dat, test::ReadFileBytes(elsewhere + u'/' + foreign[0]));
         }},
        {"a link at the header",
         [&](auto& hdr, auto&) { return replace(hdr, [&] { return QFile::link(victim, hdr); }); }},
        {"a link at the data file",
         [&](auto&, auto& dat) { return replace(dat, [&] { return QFile::link(victim, dat); }); }},
        {"a pipe at the data file",
         [&](auto&, auto& dat) {
             return replace(dat,
                            [&] { return mkfifo(QFile::encodeName(dat).constData(), 0600) == 0; });
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(test::WriteFileBytes(victim, victimBytes));
        const QString hdr = stem + QStringLiteral(".Hdr");
        const QString dat = stem + QStringLiteral(".Dat");
        ASSERT_TRUE(c.damage(hdr, dat)) << c.what;
        const Drawn missed = DrawWith(folder);
        EXPECT_EQ(missed.Rendered, cold.Rendered) << c.what;
        EXPECT_EQ(missed.Loaded, 0) << c.what;
        EXPECT_TRUE(missed.Saved) << c.what;
        EXPECT_EQ(missed.Image, cold.Image) << c.what;
        EXPECT_EQ(test::ReadFileBytes(victim), victimBytes) << c.what;
        for (const QString& file : {hdr, dat}) {
            struct stat st {};
            ASSERT_EQ(lstat(QFile::encodeName(file).constData(), &st), 0) << c.what;
            EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what;
        }
        // Rewritten whole: the next engine takes every cell again.
        const Drawn warm = DrawWith(folder);
        EXPECT_EQ(warm.Rendered, 0) << c.what;
        EXPECT_EQ(warm.Image, cold.Image) << c.what;
    }
}

TEST_F(ShapedDiskCache, TheFolderTrimCountsAndDeletesShapedPairs) {
    const QString notOurs = folder + QStringLiteral("/S-notes.Dat");
    ASSERT_TRUE(test::WriteFileBytes(notOurs, "kept"));
    const int64_t size = QFileInfo(stem + QStringLiteral(".Dat")).size() +
                         QFileInfo(stem + QStringLiteral(".Hdr")).size();
    ASSERT_TRUE(TrimDiskCacheFolder(folder, size));
    EXPECT_EQ(PairsIn(folder).size(), 3); // within the budget: kept
    ASSERT_TRUE(TrimDiskCacheFolder(folder, size - 1));
    EXPECT_EQ(PairsIn(folder), QStringList{QStringLiteral("S-notes.Dat")});
}

} // namespace
} // namespace plk
