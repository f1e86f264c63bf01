/*
 * Pins down the defaults, enumeration numbers and change notifications of TFont3D, the settings
 * for 3D text. A setter that really changes a value fires OnChange, and a change in a part such as
 * the border or shadow travels through the part's own OnChange to the font's. The listener counts
 * what arrives at the font, which is how the tests tell silent calls from notifying ones. The
 * bitmap follows other rules: its setter notifies even for the same picture, while direct edits of
 * the owned bitmap notify nobody.
 */
#include "text3d/font3d.h"

#include <functional>
#include <gtest/gtest.h>

namespace plk {
namespace {

// Counts the owner's change notifications.
struct Listener {
    TFont3D font;
    int changes = 0;
    Listener() {
        // The handler captures this, so a Listener has to stay where it was constructed; a copy
        // would go on counting in the original.
        font.OnChange = [this](TGraphicsObject& sender) {
            // The sender must be the font even when the change began in one of its parts.
            EXPECT_EQ(&sender, &font);
            ++changes;
        };
    }
};

TEST(Font3D, DefaultsAfterCreation) {
    const TFont3D f;
    EXPECT_EQ(f.Altitude(), 3.0);
    EXPECT_EQ(f.Border().Color(), clGray);
    EXPECT_EQ(f.Border().Height(), 1.0);
    EXPECT_EQ(f.Border().EffectColor(), -1.0);
    EXPECT_EQ(f.CharacterMargin(), 0);
    EXPECT_EQ(f.FrontColor(), clBlack);
    EXPECT_FALSE(f.Gradient().Active());
    EXPECT_EQ(f.Gradient().BeginColor(), clBlack);
    EXPECT_EQ(f.Gradient().EndColor(), clWhite);
    EXPECT_EQ(f.Shadow().Style(), sfssSharp);
    EXPECT_EQ(f.Shadow().Color(), 32);
    EXPECT_EQ(f.Site(), sfpFlying);
    EXPECT_EQ(f.ViewDirection(), 135);
    // Not set by the constructor.
    EXPECT_FALSE(f.Antialiasing());
    EXPECT_EQ(f.Gradient().Kind(), sfgkVertical);
    EXPECT_EQ(f.CellOverlap, 0);
    EXPECT_TRUE(f.Bitmap().Empty());
}

TEST(Font3D, EnumerationOrdinals) {
    // The disk cache stores the shadow style and site as these numbers in its header and file
    // names, so renumbering them would change what existing cache files mean.
    EXPECT_EQ(int(sfgkVertical), 0);
    EXPECT_EQ(int(sfgkHorizontal), 1);
    EXPECT_EQ(int(sfssNone), 0);
    EXPECT_EQ(int(sfssDiffuse), 1);
    EXPECT_EQ(int(sfssSharp), 2);
    EXPECT_EQ(int(sfpFlying), 0);
    EXPECT_EQ(int(sfpLowered), 1);
    EXPECT_EQ(int(sfpRaised), 2);
    // Two bytes make 65535 the largest view direction that can be stored.
    EXPECT_EQ(sizeof(TAngle), 2u);
}

// Every notifying property: setting the stored value again is silent; a new
// value notifies the owner exactly once, also when it belongs to a part.
struct Setter {
    const char* name;
    // Has to write the value a new font already holds, so a changed default needs a change here as
    // well.
    std::function<void(TFont3D&)> same;
    std::function<void(TFont3D&)> other;
};

TEST(Font3D, SettersNotifyOnlyOnRealChange) {
    // The steps of 0.0001 and 1e-12 show that numbers are compared exactly, with no tolerance that
    // would swallow a small change.
    const Setter setters[] = {
        {"Altitude", [](TFont3D& f) { f.SetAltitude(3.0); },
         [](TFont3D& f) { f.SetAltitude(3.0001); }},
        {"Antialiasing", [](TFont3D& f) { f.SetAntialiasing(false); },
         [](TFont3D& f) { f.SetAntialiasing(true); }},
        {"CharacterMargin", [](TFont3D& f) { f.SetCharacterMargin(0); },
         [](TFont3D& f) { f.SetCharacterMargin(-1); }},
        {"FrontColor", [](TFont3D& f) { f.SetFrontColor(clBlack); },
         [](TFont3D& f) { f.SetFrontColor(clBtnFace); }},
        {"Site", [](TFont3D& f) { f.SetSite(sfpFlying); },
         [](TFont3D& f) { f.SetSite(sfpRaised); }},
        {"ViewDirection", [](TFont3D& f) { f.SetViewDirection(135); },
         [](TFont3D& f) { f.SetViewDirection(360); }},
        {"Border.Color", [](TFont3D& f) { f.Border().SetColor(clGray); },
         [](TFont3D& f) { f.Border().SetColor(clSilver); }},
        {"Border.Height", [](TFont3D& f) { f.Border().SetHeight(1.0); },
         [](TFont3D& f) { f.Border().SetHeight(1.0 + 1e-12); }},
        {"Border.EffectColor", [](TFont3D& f) { f.Border().SetEffectColor(-1.0); },
         [](TFont3D& f) { f.Border().SetEffectColor(2.5); }},
        {"Gradient.Active", [](TFont3D& f) { f.Gradient().SetActive(false); },
         [](TFont3D& f) { f.Gradient().SetActive(true); }},
        {"Gradient.Kind", [](TFont3D& f) { f.Gradient().SetKind(sfgkVertical); },
         [](TFont3D& f) { f.Gradient().SetKind(sfgkHorizontal); }},
        {"Gradient.BeginColor", [](TFont3D& f) { f.Gradient().SetBeginColor(clBlack); },
         [](TFont3D& f) { f.Gradient().SetBeginColor(clRed); }},
        {"Gradient.EndColor", [](TFont3D& f) { f.Gradient().SetEndColor(clWhite); },
         [](TFont3D& f) { f.Gradient().SetEndColor(clRed); }},
        {"Shadow.Color", [](TFont3D& f) { f.Shadow().SetColor(32); },
         [](TFont3D& f) { f.Shadow().SetColor(255); }},
        {"Shadow.Style", [](TFont3D& f) { f.Shadow().SetStyle(sfssSharp); },
         [](TFont3D& f) { f.Shadow().SetStyle(sfssDiffuse); }},
    };
    for (const Setter& s : setters) {
        SCOPED_TRACE(s.name);
        // A new font for every row keeps one setter's change from altering the starting values of
        // the next.
        Listener l;
        s.same(l.font);
        EXPECT_EQ(l.changes, 0);
        s.other(l.font);
        EXPECT_EQ(l.changes, 1);
        // The value is now the stored one, so the repeated call must leave the count at 1.
        s.other(l.font);
        EXPECT_EQ(l.changes, 1);
    }
}

TEST(Font3D, ViewDirectionKeepsSixteenBitsUnchecked) {
    Listener l;
    // A full turn is not reduced to 0, so code that reads the direction must cope with values of
    // 360 and above.
    l.font.SetViewDirection(360);
    EXPECT_EQ(l.font.ViewDirection(), 360);
    l.font.SetViewDirection(TAngle(65535));
    EXPECT_EQ(l.font.ViewDirection(), 65535);
    EXPECT_EQ(l.changes, 2);
}

TEST(Font3D, BitmapSetterAlwaysNotifies) {
    Listener l;
    TBitmap picture(3, 2);
    l.font.SetBitmap(&picture);
    EXPECT_EQ(l.font.Bitmap().Width(), 3);
    EXPECT_EQ(l.font.Bitmap().Height(), 2);
    // The setter does not compare pictures, so passing the same one again raises the count to 2.
    l.font.SetBitmap(&picture);
    EXPECT_EQ(l.changes, 2);
    // The texture is a copy, not a reference to the caller's picture.
    picture.SetPixel(0, 0, clRed);
    // Still the white of a new bitmap, although the caller's pixel has just turned red.
    EXPECT_EQ(l.font.Bitmap().Pixel(0, 0), clWhite);
    // Null empties the texture and counts as a change like any other call.
    l.font.SetBitmap(nullptr);
    EXPECT_TRUE(l.font.Bitmap().Empty());
    EXPECT_EQ(l.changes, 3);
}

TEST(Font3D, LoadingIntoTheOwnedBitmapNotifiesNobody) {
    Listener l;
    // Resizing through Bitmap() bypasses SetBitmap, so whoever fills the texture in place cannot
    // count on OnChange to trigger a redraw.
    l.font.Bitmap().SetSize(4, 4);
    EXPECT_EQ(l.changes, 0);
}

TEST(Font3D, PartsNotifyThemselvesBeforeTheOwner) {
    Listener l;
    std::vector<std::string> order;
    auto& shadow = l.font.Shadow();
    // A part's own handler is the route to its owner; wrapping it shows the path.
    const TNotifyEvent toOwner = shadow.OnChange;
    // The previous handler has to be saved before this assignment and called from the new one;
    // without that call the chain would end at the part and the owner would hear nothing.
    shadow.OnChange = [&](TGraphicsObject& sender) {
        EXPECT_EQ(&sender, &shadow);
        order.push_back("part");
        toOwner(sender);
    };
    // Replaces the listener's counting handler, so here the order list is the evidence and the
    // count stays at 0.
    l.font.OnChange = [&](TGraphicsObject&) { order.push_back("owner"); };
    shadow.SetStyle(sfssNone);
    EXPECT_EQ(order, (std::vector<std::string>{"part", "owner"}));
}

} // namespace
} // namespace plk
