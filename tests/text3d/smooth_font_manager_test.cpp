// The cache settings component: shared properties, its closing save and
// trim, and the fill operations.
#include "test_fonts.h"
#include "text3d/disk_cache.h"
#include "text3d/smooth_font_manager.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

using test::Arial;

// Settings live in the engine's cache, so what one manager sets is what another on the same engine
// reads. Values kept per manager would leave first at 1000000 after second sets 3000000.
TEST(SmoothFontManager, PropertiesAreTheEnginesSharedSettings) {
    TextEngine engine;
    EXPECT_FALSE(engine.Cache().Settings().UseDiskCache);
    TSmoothFontManager3D first(engine);
    EXPECT_TRUE(first.UseDiskCache()); // creating one switches the disk cache on
    EXPECT_EQ(first.MemoryCacheSizeMax(), 1000000);
    EXPECT_EQ(first.DiskCacheSizeMax(), 5000000);
    EXPECT_EQ(first.DiskCacheDirectory(), QStringLiteral("FontCache3D"));

    TSmoothFontManager3D second(engine);
    second.SetMemoryCacheSizeMax(3000000);
    second.SetDiskCacheSizeMax(0);
    second.SetDiskCacheDirectory(QStringLiteral("elsewhere"));
    second.SetUseDiskCache(false);
    EXPECT_EQ(first.MemoryCacheSizeMax(), 3000000);
    EXPECT_EQ(first.DiskCacheSizeMax(), 0);
    EXPECT_EQ(first.DiskCacheDirectory(), QStringLiteral("elsewhere"));
    EXPECT_FALSE(first.UseDiskCache());
    EXPECT_EQ(engine.Cache().Settings().MemoryCacheSizeMax, 3000000);
}

TEST(SmoothFontManager, AlphaNumericFillRendersCodes32To122Only) {
    TextEngine engine;
    TSmoothFontManager3D manager(engine);
    // With the disk cache off, the counts below come from rendering alone, and closing the manager
    // writes no files to the default directory.
    manager.SetUseDiskCache(false);
    TFont3D effect;
    ASSERT_TRUE(manager.FillMemoryCacheAlphaNumeric(Arial(10), effect));
    // The engine is new, so the set obtained by the first fill sits in slot 1.
    const TSmoothZeichensatz& set = *engine.CharSets().CharSet(1);
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(set.Chars[code].Rendered(), code >= 32 && code <= 122) << code;
    // Both ends count: 122 - 32 + 1 = 91.
    EXPECT_EQ(engine.Cache().GlyphsRendered(), 91);
    // A second fill finds everything rendered.
    ASSERT_TRUE(manager.FillMemoryCacheAlphaNumeric(Arial(10), effect));
    EXPECT_EQ(engine.Cache().GlyphsRendered(), 91);
}

TEST(SmoothFontManager, CharAndStringFillsRenderOnlyWhatIsMissing) {
    TextEngine engine;
    TSmoothFontManager3D manager(engine);
    manager.SetUseDiskCache(false);
    TFont3D effect;
    // 65 + 256 = 321, which wraps back to 65, the code of 'A'.
    ASSERT_TRUE(manager.FillMemoryCacheChar(Arial(10), effect, 'A' + 256)); // modulo 256
    const TSmoothZeichensatz& set = *engine.CharSets().CharSet(1);
    EXPECT_TRUE(set.Chars['A'].Rendered());
    EXPECT_EQ(engine.Cache().GlyphsRendered(), 1);
    // 'A' is already there and the second B finds the first, so only B and 0xe9 are added: 1 + 2 =
    // 3.
    ASSERT_TRUE(manager.FillMemoryCacheString(Arial(10), effect, "ABBA\xe9"));
    EXPECT_TRUE(set.Chars[0xe9].Rendered());
    EXPECT_EQ(engine.Cache().GlyphsRendered(), 3);
}

class ManagerDisk : public ::testing::Test {
protected:
    // Declared before the engine, so the directory is removed only after the engine is destroyed.
    QTemporaryDir tmp;
    QString dir;
    TextEngine engine;
    // The subdirectory is not created here, so its existence later shows that something was saved.
    void SetUp() override { dir = tmp.path() + QStringLiteral("/cache"); }
    // A missing directory lists no files and counts as 0, just like an empty one.
    int FileCount() const { return int(QDir(dir).entryList(QDir::Files).size()); }
    void FillTwoSets(TSmoothFontManager3D& m) {
        TFont3D a, b;
        // The site is part of what tells sets apart; with equal effects both fills would share one
        // set.
        b.SetSite(sfpLowered);
        ASSERT_TRUE(m.FillMemoryCacheString(Arial(12), a, "ab"));
        ASSERT_TRUE(m.FillMemoryCacheString(Arial(12), b, "ab"));
    }
};

TEST_F(ManagerDisk, ClosingWithTheDiskCacheOnSavesEverySetThenTrims) {
    {
        // The inner scope ends the manager's life, and its destructor does the closing save.
        TSmoothFontManager3D m(engine);
        m.SetDiskCacheDirectory(dir);
        FillTwoSets(m);
    }
    EXPECT_EQ(FileCount(), 4);
    EXPECT_GT(engine.CharSets().CharSet(1)->CellBytes(), 0); // the sets stay in memory

    // Clears the first manager's files; the second fills nothing itself and closes over the sets
    // still held by the engine.
    QDir(dir).removeRecursively();
    TSmoothFontManager3D m(engine);
    m.SetDiskCacheDirectory(dir);
    m.SetDiskCacheSizeMax(0);
    EXPECT_TRUE(m.Close());
    EXPECT_EQ(FileCount(), 0); // saved, then trimmed to nothing
}

TEST_F(ManagerDisk, ClosingSavesNothingWhenUntouchedOrTheDiskCacheIsOff) {
    {
        TSmoothFontManager3D untouched(engine);
        untouched.SetDiskCacheDirectory(dir);
    }
    // Stricter than a count of 0: the directory must not even have been created.
    EXPECT_FALSE(QDir(dir).exists());
    {
        TSmoothFontManager3D off(engine);
        off.SetDiskCacheDirectory(dir);
        off.SetUseDiskCache(false);
        FillTwoSets(off);
    }
    EXPECT_EQ(FileCount(), 0);
}

TEST_F(ManagerDisk, WritingTheMemoryCacheIgnoresTheSwitchAndDoesNotTrim) {
    TSmoothFontManager3D m(engine);
    m.SetDiskCacheDirectory(dir);
    m.SetUseDiskCache(false);
    m.SetDiskCacheSizeMax(0);
    FillTwoSets(m);
    // Counted while m is still open, so the files come from this call; a trim to the limit of 0
    // would leave none.
    EXPECT_TRUE(m.WriteMemoryCacheToDiskCache());
    EXPECT_EQ(FileCount(), 4);
}

} // namespace
} // namespace plk
