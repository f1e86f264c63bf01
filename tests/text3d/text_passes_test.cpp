// The per-pixel passes on hand-made layers: clip ranges, mask merges,
// shadow darkening and colouring.
#include "rgb_print.h"
#include "text3d/text_passes.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

enum { kShadow = 0, kWall = 1, kFace = 2 };

void Fill(TFastBMP& b, TRGBValue c) {
    b.FillSolid(0, 0, b.Width(), b.Height(), c);
}
uint8_t* Px(TFastBMP& b, int x, int y) {
    return b.Row(y) + 3 * x;
}
TRGBValue At(const TFastBMP& b, int x, int y) {
    const uint8_t* p = b.Row(y) + 3 * x;
    return TRGBValue{p[2], p[1], p[0]};
}
TRGBValue Rgb(int r, int g, int b) {
    return TRGBValue{r, g, b};
}
TColor Color(int r, int g, int b) {
    return RGB(r, g, b);
}

TEST(SetClip, CutsTheBoxAtTheLayerEdges) {
    const TFastBMP layer(10, 8);
    const TTextBox box{6, 4};
    struct Case {
        int x, y;
        int top, bottom, left, right;
    };
    for (const Case& c : {Case{0, 0, 0, 3, 0, 5}, Case{-2, -1, 1, 3, 2, 5}, Case{7, 6, 0, 1, 0, 2},
                          Case{4, 4, 0, 3, 0, 5}}) {
        const TClipRange r = SetClip(layer, box, c.x, c.y);
        EXPECT_EQ(r.Top, c.top) << c.x << "," << c.y;
        EXPECT_EQ(r.Bottom, c.bottom) << c.x << "," << c.y;
        EXPECT_EQ(r.Left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(r.Right, c.right) << c.x << "," << c.y;
    }
    EXPECT_TRUE(SetClip(layer, box, 20, 20).Empty());
    EXPECT_TRUE(SetClip(layer, box, -20, 0).Empty());
}

// Cells of a set made by hand: each pixel given as shadow, wall, face.
struct Pixel {
    uint8_t shadow, wall, face;
};
void PutCell(TSmoothZeichensatz& set, char ch, int w, int h, std::initializer_list<Pixel> pixels) {
    TGlyphEntry& e = set.Chars[uint8_t(ch)];
    e.Width = w;
    e.Height = h;
    e.Data.clear();
    for (const Pixel& p : pixels) {
        e.Data.push_back(p.shadow);
        e.Data.push_back(p.wall);
        e.Data.push_back(p.face);
    }
    ASSERT_EQ(e.Data.size(), size_t(w) * h * 3);
}

class MergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A: 3 x 2, B: 2 x 2. With overlap -1 and no margin B starts at column 2.
        PutCell(set, 'A', 3, 2,
                {{10, 0, 0},
                 {20, 5, 0},
                 {90, 0, 7}, //
                 {0, 0, 255},
                 {0, 255, 0},
                 {30, 0, 0}});
        PutCell(set, 'B', 2, 2,
                {{50, 0, 9},
                 {60, 6, 0}, //
                 {10, 0, 0},
                 {0, 0, 0}});
        Fill(glyphs, Rgb(77, 77, 77)); // a mark for "not written"
    }
    TSmoothZeichensatz set;
    TFastBMP glyphs{8, 3};
};

TEST_F(MergeTest, ShadowsKeepTheLargerCoverageWhereCellsOverlap) {
    MergeShadowMasks(glyphs, TTextBox{5, 2}, set, "AB", -1, 0);
    const int want[2][5] = {{10, 20, 90, 60, 0}, {0, 0, 30, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Px(glyphs, x, y)[kShadow], want[y][x]) << x << "," << y;
    // Outside the box nothing is written.
    EXPECT_EQ(Px(glyphs, 5, 0)[kShadow], 77);
    EXPECT_EQ(Px(glyphs, 0, 2)[kShadow], 77);
}

TEST_F(MergeTest, WallAndFaceAreReplacedIndependentlyWhereTheLaterCellCovers) {
    MergeGlyphMasks(glyphs, TTextBox{5, 2}, set, "AB", -1, 0);
    // Column 2 row 0: A has face 7 and no wall; B has face 9 and no wall.
    // Column 3 row 0: B has wall 6. Row 1 column 2: B covers nothing, A's
    // bytes stay (wall 0, face 0).
    const int wall[2][5] = {{0, 5, 0, 6, 0}, {0, 255, 0, 0, 0}};
    const int face[2][5] = {{0, 0, 9, 0, 0}, {255, 0, 0, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(Px(glyphs, x, y)[kWall], wall[y][x]) << x << "," << y;
            EXPECT_EQ(Px(glyphs, x, y)[kFace], face[y][x]) << x << "," << y;
        }
}

TEST_F(MergeTest, CellsOutsideTheBoxAreCutWhateverTheMargin) {
    for (int margin : {INT32_MIN, -1000, -4, -1, 0, 1, 3, 1000, INT32_MAX}) {
        Fill(glyphs, Rgb(77, 77, 77));
        MergeGlyphMasks(glyphs, TTextBox{4, 2}, set, "ABABAB", -1, margin);
        MergeShadowMasks(glyphs, TTextBox{4, 2}, set, "ABABAB", -1, margin);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 8; ++x)
                if (x >= 4 || y >= 2) {
                    EXPECT_EQ(Px(glyphs, x, y)[kFace], 77) << margin;
                }
    }
    // A box wider than the layer is cut at the layer.
    MergeGlyphMasks(glyphs, TTextBox{1000, 1000}, set, "ABABABAB", 0, 0);
}

TEST_F(MergeTest, OneWalkLeavesWhatTheTwoMergesLeaveInTheBytesTheyRead) {
    for (int margin : {-2, 0, 1}) {
        TFastBMP two(8, 3);
        MergeShadowMasks(glyphs, TTextBox{7, 2}, set, "ABBA", -1, margin);
        MergeShadowMasks(two, TTextBox{7, 2}, set, "ABBA", -1, margin);
        MergeGlyphMasks(two, TTextBox{7, 2}, set, "ABBA", -1, margin);
        MergeAllMasks(glyphs, TTextBox{7, 2}, set, "ABBA", -1, margin);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 7; ++x) {
                EXPECT_EQ(Px(glyphs, x, y)[kWall], Px(two, x, y)[kWall]);
                EXPECT_EQ(Px(glyphs, x, y)[kFace], Px(two, x, y)[kFace]);
            }
        // The shadow byte as MergeShadowMasks alone leaves it.
        TFastBMP shadows(8, 3);
        MergeShadowMasks(shadows, TTextBox{7, 2}, set, "ABBA", -1, margin);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(Px(glyphs, x, y)[kShadow], Px(shadows, x, y)[kShadow]);
    }
}

TEST(DarkenByShadow, MixesByCoverageAndDarkness) {
    struct Case {
        int s, darkness, v, want;
    };
    // s = 255: v (255 - D) div 255; otherwise (v s (255 - D) div 255 + v (255 - s)) div 255.
    const Case cases[] = {
        {255, 255, 200, 0},  // full shadow, full darkness: black
        {255, 0, 200, 200},  // darkness 0 leaves the pixel
        {0, 255, 200, 200},  // no shadow leaves the pixel
        {255, 32, 200, 174}, // 200 * 223 div 255
        {128, 255, 200, 99}, // (0 + 200 * 127) div 255
        {100, 50, 90, 83},   // (90 * 100 * 205 div 255 + 90 * 155) div 255 = (7235 + 13950) div 255
    };
    for (const Case& c : cases) {
        TFastBMP glyphs(2, 1), result(2, 1);
        Px(glyphs, 1, 0)[kShadow] = uint8_t(c.s);
        Fill(result, Rgb(c.v, c.v, c.v));
        TFont3D effect;
        effect.Shadow().SetColor(uint8_t(c.darkness));
        DarkenByShadow(result, glyphs, TClipRange{0, 0, 0, 1}, 0, 0, effect);
        EXPECT_EQ(At(result, 1, 0), Rgb(c.want, c.want, c.want)) << c.s << " " << c.darkness;
        EXPECT_EQ(At(result, 0, 0), Rgb(c.v, c.v, c.v));
    }
}

TEST(ColorizeText, FaceWinsOverWallThenBlendsByCoverage) {
    struct Case {
        int face, wall;
        TRGBValue background, want;
    };
    // Face (10, 20, 30), wall (200, 100, 0).
    const Case cases[] = {
        {255, 255, Rgb(50, 60, 70), Rgb(10, 20, 30)}, // face coverage wins
        {255, 0, Rgb(50, 60, 70), Rgb(10, 20, 30)},
        {0, 255, Rgb(50, 60, 70), Rgb(200, 100, 0)},
        {0, 0, Rgb(50, 60, 70), Rgb(50, 60, 70)},
        // t = 105: (v t + R F + G B) div 255
        {100, 50, Rgb(50, 60, 70), Rgb(63, 52, 40)},
        // Overlapping cells: t = -145; blue would be -16 and is held at 0.
        {200, 200, Rgb(50, 60, 70), Rgb(136, 60, 0)},
    };
    for (const Case& c : cases) {
        TFastBMP glyphs(1, 1), result(1, 1);
        Px(glyphs, 0, 0)[kWall] = uint8_t(c.wall);
        Px(glyphs, 0, 0)[kFace] = uint8_t(c.face);
        Fill(result, c.background);
        TFont3D effect;
        effect.SetFrontColor(Color(10, 20, 30));
        effect.Border().SetColor(Color(200, 100, 0));
        ColorizeText(result, glyphs, TClipRange{0, 0, 0, 0}, 0, 0, effect);
        EXPECT_EQ(At(result, 0, 0), c.want) << c.face << " " << c.wall;
    }
}

TEST(ColorizeText, OverlapAboveFullCoverageIsHeldAt255) {
    TFastBMP glyphs(1, 1), result(1, 1);
    Px(glyphs, 0, 0)[kWall] = 200;
    Px(glyphs, 0, 0)[kFace] = 200;
    TFont3D effect;
    effect.SetFrontColor(clWhite);
    effect.Border().SetColor(clWhite);
    ColorizeText(result, glyphs, TClipRange{0, 0, 0, 0}, 0, 0, effect);
    EXPECT_EQ(At(result, 0, 0), Rgb(255, 255, 255)); // 400 before the clamp
}

// A box of full face coverage, w x h, coloured with `effect`.
void ColourFullFace(TFastBMP& result, const TFont3D& effect) {
    TFastBMP glyphs(result.Width(), result.Height());
    Fill(glyphs, Rgb(255, 0, 0)); // face byte 255
    Fill(result, Rgb(1, 2, 3));
    const TTextBox box{result.Width(), result.Height()};
    ColorizeText(result, glyphs, SetClip(result, box, 0, 0), 0, 0, effect);
}

TEST(ColorizeText, GradientRunsFromFirstToLastClipRowOrColumn) {
    TFont3D effect;
    effect.Gradient().SetActive(true);
    effect.Gradient().SetBeginColor(Color(10, 200, 30));
    effect.Gradient().SetEndColor(Color(250, 0, 90));
    TFastBMP result(6, 5);

    ColourFullFace(result, effect); // vertical: by row
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(At(result, x, 0), Rgb(10, 200, 30));
        EXPECT_EQ(At(result, x, 2), Rgb(130, 100, 60)); // f = 0.5
        EXPECT_EQ(At(result, x, 4), Rgb(250, 0, 90));
    }

    effect.Gradient().SetKind(sfgkHorizontal);
    ColourFullFace(result, effect);
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(At(result, 0, y), Rgb(10, 200, 30));
        EXPECT_EQ(At(result, 5, y), Rgb(250, 0, 90));
    }
}

TEST(ColorizeText, GradientColoursAreRawBytesNotSystemColours) {
    TFont3D effect;
    effect.Gradient().SetActive(true);
    effect.Gradient().SetBeginColor(clBtnFace); // 0x8000000F: red 15
    effect.Gradient().SetEndColor(clBtnFace);
    TFastBMP result(3, 3);
    ColourFullFace(result, effect);
    EXPECT_EQ(At(result, 1, 1), Rgb(15, 0, 0));
}

TEST(ColorizeText, TextureTilesFromTheBoxCorner) {
    QImage tex(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tex.setPixel(x, y, qRgb(10 + x, 20 + y, 30));
    TFont3D effect;
    effect.Bitmap() = TBitmap(tex);
    effect.Gradient().SetActive(true); // the texture takes precedence
    TFastBMP result(7, 5);
    ColourFullFace(result, effect);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(At(result, x, y), Rgb(10 + x % 3, 20 + y % 2, 30)) << x << "," << y;
}

TEST(ColorizeText, WallTakesTheFaceColourDividedByTheEffectColour) {
    struct Case {
        double e;
        TRGBValue want;
    };
    // Face (100, 201, 255): halves go to the even neighbour (100.5 -> 100,
    // 127.5 -> 128); above 255 is held at 255; E <= 0 keeps the wall colour.
    const Case cases[] = {{2.0, Rgb(50, 100, 128)},
                          {0.5, Rgb(200, 255, 255)},
                          {0.0, Rgb(7, 8, 9)},
                          {-1.0, Rgb(7, 8, 9)}};
    for (const Case& c : cases) {
        TFont3D effect;
        effect.Gradient().SetActive(true);
        effect.Gradient().SetBeginColor(Color(100, 201, 255));
        effect.Gradient().SetEndColor(Color(100, 201, 255));
        effect.Border().SetColor(Color(7, 8, 9));
        effect.Border().SetEffectColor(c.e);
        TFastBMP glyphs(2, 2), result(2, 2);
        Fill(glyphs, Rgb(0, 255, 0)); // wall only
        ColorizeText(result, glyphs, SetClip(result, TTextBox{2, 2}, 0, 0), 0, 0, effect);
        EXPECT_EQ(At(result, 1, 1), c.want) << c.e;
    }
    // Without texture or gradient the wall keeps its colour whatever E is.
    TFont3D plain;
    plain.Border().SetColor(Color(7, 8, 9));
    plain.Border().SetEffectColor(2.0);
    TFastBMP glyphs(1, 1), result(1, 1);
    Px(glyphs, 0, 0)[kWall] = 255;
    ColorizeText(result, glyphs, TClipRange{0, 0, 0, 0}, 0, 0, plain);
    EXPECT_EQ(At(result, 0, 0), Rgb(7, 8, 9));
}

} // namespace
} // namespace plk
