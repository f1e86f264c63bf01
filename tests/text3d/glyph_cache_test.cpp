// Which set a request uses, and when sets are added and evicted.
#include "test_fonts.h"
#include "text3d/char_set_key.h"
#include "text3d/glyph_cache.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace plk {
namespace {

using test::Arial;

// A request whose effect differs from the default only in altitude, so
// every `i` names its own set.
struct Request {
    TFont font = Arial(16);
    TFont3D effect;
    // Each step of `i` moves the altitude by a whole unit, so the keys lie 100 hundredths apart (3
    // gives 300, 4 gives 400) and rounding cannot merge two requests.
    explicit Request(int i = 0) { effect.SetAltitude(3 + i); }
};

TEST(CharSetKey, AltitudeAndWallHeightCountInHundredths) {
    EXPECT_EQ(KeyHundredths(3.0), 300);
    EXPECT_EQ(KeyHundredths(3.004), 300);
    EXPECT_EQ(KeyHundredths(3.006), 301);
    // In binary, 1.15 * 100 comes out just under 115, so plain truncation would give 114.
    EXPECT_EQ(KeyHundredths(1.15), 115); // typed decimals land on their hundredth
    EXPECT_EQ(KeyHundredths(-2.5), -250);
    // The scaled value does not fit in 64 bits, and converting such a double directly is undefined
    // in C++, so the result is pinned to the largest integer.
    EXPECT_EQ(KeyHundredths(1e300), INT64_MAX);
    // NaN is unequal even to itself. Mapped to 0, it can still match in a key comparison.
    EXPECT_EQ(KeyHundredths(std::nan("")), 0);

    // The same rounding seen through the cache: 3.004 shares key 300 with the plain request and
    // gets its slot back, while 3.006 becomes 301 and needs a set of its own.
    GlyphCache cache;
    Request a;
    const int slot = cache.ObtainCharSet(a.font, a.effect).Slot;
    Request near;
    near.effect.SetAltitude(3.004);
    EXPECT_EQ(cache.ObtainCharSet(near.font, near.effect).Slot, slot);
    Request apart;
    apart.effect.SetAltitude(3.006);
    EXPECT_NE(cache.ObtainCharSet(apart.font, apart.effect).Slot, slot);
}

TEST(CharSetKey, EveryKeyFieldSeparatesSetsAndNothingElseDoes) {
    using Change = std::function<void(TFont&, TFont3D&)>;
    const std::pair<const char*, Change> separating[] = {
        {"height", [](TFont& f, TFont3D&) { f.SetHeight(-22); }},
        {"name", [](TFont& f, TFont3D&) { f.Name = QStringLiteral("Courier New"); }},
        {"name case", [](TFont& f, TFont3D&) { f.Name = QStringLiteral("arial"); }},
        {"pitch", [](TFont& f, TFont3D&) { f.Pitch = fpFixed; }},
        {"pixels per inch", [](TFont& f, TFont3D&) { f.PixelsPerInch = 120; }},
        {"bold", [](TFont& f, TFont3D&) { f.Style = fsBold; }},
        {"underline", [](TFont& f, TFont3D&) { f.Style = fsUnderline; }},
        {"smoothing", [](TFont& f, TFont3D&) { f.Smoothing = false; }},
        {"altitude", [](TFont&, TFont3D& e) { e.SetAltitude(3.01); }},
        {"wall height", [](TFont&, TFont3D& e) { e.Border().SetHeight(1.01); }},
        {"darkness", [](TFont&, TFont3D& e) { e.Shadow().SetColor(33); }},
        {"shadow style", [](TFont&, TFont3D& e) { e.Shadow().SetStyle(sfssDiffuse); }},
        {"site", [](TFont&, TFont3D& e) { e.SetSite(sfpRaised); }},
        {"view", [](TFont&, TFont3D& e) { e.SetViewDirection(136); }},
        {"antialiasing", [](TFont&, TFont3D& e) { e.SetAntialiasing(true); }},
    };
    // Colours can be shared because a cell's three channels hold the strength of face, wall and
    // shadow, not finished colours.
    const std::pair<const char*, Change> sharing[] = {
        {"font colour", [](TFont& f, TFont3D&) { f.Color = clRed; }},
        {"face colour", [](TFont&, TFont3D& e) { e.SetFrontColor(clRed); }},
        {"wall colour", [](TFont&, TFont3D& e) { e.Border().SetColor(clRed); }},
        {"effect colour", [](TFont&, TFont3D& e) { e.Border().SetEffectColor(3); }},
        {"gradient", [](TFont&, TFont3D& e) { e.Gradient().SetActive(true); }},
        {"margin", [](TFont&, TFont3D& e) { e.SetCharacterMargin(5); }},
        {"texture", [](TFont&, TFont3D& e) { e.Bitmap() = TBitmap(3, 3); }},
    };
    // A fresh cache per row puts the base set in slot 1, so a request that differs has to land in
    // slot 2.
    for (const auto& [what, change] : separating) {
        GlyphCache cache;
        Request base, other;
        cache.ObtainCharSet(base.font, base.effect);
        change(other.font, other.effect);
        // The lookup has to come before ObtainCharSet, which would add the set and make it
        // findable.
        EXPECT_FALSE(cache.FindCharSet(other.font, other.effect)) << what;
        EXPECT_EQ(cache.ObtainCharSet(other.font, other.effect).Slot, 2) << what;
    }
    for (const auto& [what, change] : sharing) {
        GlyphCache cache;
        Request base, other;
        cache.ObtainCharSet(base.font, base.effect);
        change(other.font, other.effect);
        EXPECT_TRUE(cache.FindCharSet(other.font, other.effect)) << what;
    }
}

TEST(CharSetKey, CopiedKeyAlwaysFindsItsSetAgain) {
    // Heights that do not survive a trip through the point size, and
    // another resolution, still compare equal after the copy.
    for (int height : {-21, -22, -7, 30}) {
        // For example, -22 at 96 pixels per inch is 22 * 72 / 96 = 16.5 points, which a whole
        // point size cannot hold.
        for (int ppi : {96, 120}) {
            GlyphCache cache;
            Request r;
            r.font.PixelsPerInch = ppi;
            r.font.SetHeight(height);
            const TObtainedCharSet first = cache.ObtainCharSet(r.font, r.effect);
            ASSERT_EQ(first.Slot, 1);
            EXPECT_TRUE(cache.FindCharSet(r.font, r.effect)) << height << " " << ppi;
            EXPECT_EQ(first.Set->Font.Height(), height);
        }
    }
}

TEST(GlyphCache, FindGivesTheSetsOverlapToTheRequest) {
    GlyphCache cache;
    Request r;
    const TObtainedCharSet cs = cache.ObtainCharSet(r.font, r.effect);
    EXPECT_TRUE(cache.CacheTouched());
    cache.RenderGlyph(cs.Set->Font, r.effect, cs.Slot, 'A');
    Request again;
    // `r.effect` has already been through ObtainCharSet and RenderGlyph, so a second request shows
    // that the lookup itself fills in the overlap.
    EXPECT_EQ(again.effect.CellOverlap, 0);
    EXPECT_TRUE(cache.FindCharSet(again.font, again.effect));
    // The size is the overlap of 4 that PlanGlyph gives for altitude 3 and wall 1, stored here
    // with a negative sign.
    EXPECT_EQ(again.effect.CellOverlap, -4);
    EXPECT_EQ(cache.CharSetIndex(again.font, again.effect), 1);
}

// The sum is kept as cells come and go, not walked at every call: after
// each step it must still be the walk over every used set.
TEST(GlyphCache, MemoryUsedCountsTheCellsOfEveryUsedSet) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    GlyphCache cache;
    cache.Settings().DiskCacheDirectory = tmp.path();
    const auto walked = [&] {
        // The const overload keeps this check off the mutable access that the last step uses to
        // change a set.
        const TCharSetTable& table = std::as_const(cache).CharSets();
        int64_t sum = 0;
        // Stopping at the first free slot is enough, since used slots form an unbroken run from
        // slot 1.
        for (int slot = 1; slot <= GlyphCache::kSlotCount && table.SlotUsed(slot); ++slot)
            for (const TGlyphEntry& e : table.CharSet(slot)->Chars)
                if (e.Rendered()) sum += int64_t(e.Width) * e.Height * 3;
        return sum;
    };
    // An empty `chars` obtains the set without rendering anything.
    const auto render = [&](int i, const char* chars) {
        Request r(i);
        const TObtainedCharSet cs = cache.ObtainCharSet(r.font, r.effect);
        for (const char* ch = chars; *ch; ++ch)
            cache.RenderGlyph(cs.Set->Font, r.effect, cs.Slot, uint8_t(*ch));
    };
    // The steps share one cache and depend on their order: the budget of 0 and the disk cache stay
    // on once set.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"three sets",
         [&] {
             for (int i = 0; i < 3; ++i)
                 render(i, "aW");
         }},
        {"a cell rendered again", [&] { render(1, "W"); }},
        {"evictions",
         [&] {
             // With cells held, a budget of 0 is exceeded, so the next two new sets replace slots
             // 1 and 2 of the three in use.
             cache.Settings().MemoryCacheSizeMax = 0;
             render(7, "M");
             render(8, "i");
         }},
        {"a set saved on eviction and loaded back",
         [&] {
             cache.Settings().UseDiskCache = true;
             // Sets 9, 10, 11 and 12 go to slots 3, 1, 2 and 3, so adding 12 pushes 9 out to disk.
             render(9, "Qq");
             render(10, "x"); // evicts a set, saving it
             render(11, "y");
             render(12, "z");
             // No character is rendered here, so whatever set 9 adds to the sum was loaded. It
             // takes slot 1.
             render(9, ""); // back from the disk
         }},
        {"a set changed through the table",
         [&] {
             TSmoothZeichensatz* set = cache.CharSets().CharSet(1);
             // 4 * 5 pixels at 3 bytes each make the 60 bytes. The cell bypasses RenderGlyph, yet
             // the sum must include it.
             set->Chars['#'] = TGlyphEntry{std::vector<uint8_t>(60), 4, 5};
         }},
    };
    EXPECT_EQ(cache.CacheMemoryUsed(), 0);
    for (const auto& [what, step] : steps) {
        step();
        // Guards against a hollow match of 0 with 0.
        EXPECT_GT(walked(), 0) << what;
        EXPECT_EQ(cache.CacheMemoryUsed(), walked()) << what;
    }
    cache.Reset();
    EXPECT_EQ(cache.CacheMemoryUsed(), 0);
}

TEST(GlyphCache, FirstSetGoesToSlotOneWithoutABudgetCheck) {
    GlyphCache cache;
    cache.Settings().MemoryCacheSizeMax = -1; // even nothing held is over it
    Request first(0), second(1);
    EXPECT_FALSE(cache.CacheTouched());
    EXPECT_EQ(cache.ObtainCharSet(first.font, first.effect).Slot, 1);
    EXPECT_TRUE(cache.CacheTouched());
    // The cursor holds the slot last evicted; 0 means no eviction has happened yet.
    EXPECT_EQ(cache.EvictCursor(), 0);
    // The second addition finds the budget exceeded and evicts slot 1.
    EXPECT_EQ(cache.ObtainCharSet(second.font, second.effect).Slot, 1);
    EXPECT_EQ(cache.EvictCursor(), 1);
    EXPECT_FALSE(cache.FindCharSet(first.font, first.effect));
}

TEST(GlyphCache, EvictionIsRoundRobinWhateverWasUsedLast) {
    GlyphCache cache;
    // Rendering a glyph gives the set some memory; empty sets would not exceed a budget of 0.
    auto addRendered = [&](int i) {
        Request r(i);
        const TObtainedCharSet cs = cache.ObtainCharSet(r.font, r.effect);
        cache.RenderGlyph(cs.Set->Font, r.effect, cs.Slot, 'x');
        return cs.Slot;
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(addRendered(i), i + 1); // under budget: the slot after the run
    cache.Settings().MemoryCacheSizeMax = 0;

    // Sets 3..7 replace slot 1, 2, 3, then 1 and 2 again, even though the
    // set in slot 2 is looked up right before each addition.
    const int wantSlot[] = {1, 2, 3, 1, 2};
    for (int k = 0; k < 5; ++k) {
        // The key is read from the table in each round because slot 2 changes hands: set 4
        // replaces set 1 there at k = 1.
        const TSmoothZeichensatz& inSlot2 = *cache.CharSets().CharSet(2);
        Request busy;
        CopyCharSetKey(busy.font, inSlot2.Font, busy.effect, inSlot2.Font3D);
        ASSERT_TRUE(cache.FindCharSet(busy.font, busy.effect));
        EXPECT_EQ(addRendered(3 + k), wantSlot[k]) << k;
        EXPECT_EQ(cache.EvictCursor(), wantSlot[k]);
    }
    // Used slots stay an unbroken run.
    EXPECT_TRUE(cache.CharSets().SlotUsed(3));
    // Eviction reuses a slot in place, so the run stays at three and the cursor wraps after 3, not
    // after kSlotCount.
    EXPECT_FALSE(cache.CharSets().SlotUsed(4));
}

TEST(GlyphCache, AllSlotsUsedEvictsEvenUnderBudget) {
    GlyphCache cache;
    for (int i = 0; i < GlyphCache::kSlotCount; ++i) {
        Request r(i);
        ASSERT_EQ(cache.ObtainCharSet(r.font, r.effect).Slot, i + 1);
    }
    // Requests 0 to kSlotCount - 1 fill the slots, so this number is the first unused one.
    Request extra(GlyphCache::kSlotCount);
    EXPECT_EQ(cache.ObtainCharSet(extra.font, extra.effect).Slot, 1);
    // Nothing was rendered, so memory cannot have caused the eviction; the lack of a free slot
    // did.
    EXPECT_EQ(cache.CacheMemoryUsed(), 0);
    Request gone(0);
    EXPECT_FALSE(cache.FindCharSet(gone.font, gone.effect));
}

TEST(GlyphCache, AnEvictedSetIsRenderedAgainFromScratch) {
    GlyphCache cache;
    cache.Settings().MemoryCacheSizeMax = 0;
    Request a(0), b(1);
    // `cs` is fetched again after each addition, because an eviction hands the slot to another
    // set.
    TObtainedCharSet cs = cache.ObtainCharSet(a.font, a.effect);
    cache.RenderGlyph(cs.Set->Font, a.effect, cs.Slot, 'Q');
    cs = cache.ObtainCharSet(b.font, b.effect); // evicts a
    cache.RenderGlyph(cs.Set->Font, b.effect, cs.Slot, 'Q');
    cs = cache.ObtainCharSet(a.font, a.effect); // evicts b, a comes back empty
    EXPECT_FALSE(cs.Set->Chars['Q'].Rendered());
    // Obtaining a set renders nothing, and evictions do not lower the count, so the two explicit
    // renders remain.
    EXPECT_EQ(cache.GlyphsRendered(), 2);
}

} // namespace
} // namespace plk
