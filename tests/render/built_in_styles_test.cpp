// The built-in styles: every one loads, draws its three states as a rollover
// and keeps its letters readable. Readability is measured on the pixels the
// engine draws, not on the colours the documents name: the letter face is
// found by drawing the caption once in black and once in white (the pixels
// that follow the face colour fully are the face), and the body under it by
// drawing the button without its caption.
#include "model/layout_styles.h"
#include "render/composer.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace plk {
namespace {

const QString kStylesFolder = QStringLiteral(PLAKORIN_SOURCE_DIR "/data/styles");

// WCAG relative luminance of a 0x00BBGGRR pixel.
double Luminance(TColor c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) +
           0.0722 * channel((c >> 16) & 0xFF);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[size_t(std::lround(p * double(values.size() - 1)))];
}

// The state's button as the editor draws it after opening the layout.
TBitmap Drawn(const TLayoutSet& layouts, int state) {
    ButtonComposer composer;
    TDisplayImages images;
    const Status s = composer.RenderAll(layouts, SharedShapeOf(layouts.Default), {}, images, state);
    EXPECT_TRUE(s) << s.message().toStdString();
    return images.ForState(state);
}

TLayoutSet WithFace(TLayoutSet layouts, int state, TColor face) {
    TTextEffectSettings& e = layouts.ForState(state).Text1Effect;
    e.FontColor = face;
    e.GradientColor1 = face;
    e.GradientColor2 = face;
    return layouts;
}

struct Measured {
    int facePixels = 0;
    QRect faceBox;
    double face = 0;                  // median luminance of the face pixels
    double bodyLow = 0, bodyHigh = 0; // 10th and 90th percentile of the body under them
    double body = 0;                  // median of the body under the face
    double Worst() const { return std::min(Contrast(face, bodyLow), Contrast(face, bodyHigh)); }
};

Measured Measure(const TLayoutSet& layouts, int state) {
    const TBitmap drawn = Drawn(layouts, state);
    const TBitmap black = Drawn(WithFace(layouts, state, clBlack), state);
    const TBitmap white = Drawn(WithFace(layouts, state, clWhite), state);
    TLayoutSet bare = layouts;
    bare.ForState(state).Text1 = QString();
    bare.ForState(state).Text2 = QString();
    const TBitmap body = Drawn(bare, state);

    // How far a pixel follows the face colour: 0 not at all, up to 765 for
    // a pixel that is the face colour whole. The engine may shade the face
    // a little (a lowered face), so "whole" is near the most any pixel has.
    const auto follows = [&](int x, int y) {
        const TColor b = black.Pixel(x, y), w = white.Pixel(x, y);
        int sum = 0;
        for (int shift : {0, 8, 16})
            sum += ((w >> shift) & 0xFF) - ((b >> shift) & 0xFF);
        return sum;
    };
    int most = 0;
    for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x)
            most = std::max(most, follows(x, y));

    Measured m;
    std::vector<double> face;
    for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x) {
            if (most < 600 || follows(x, y) < most * 19 / 20) continue;
            face.push_back(Luminance(drawn.Pixel(x, y)));
            m.faceBox |= QRect(x, y, 1, 1);
        }
    m.facePixels = int(face.size());
    if (face.empty()) return m;
    m.face = Percentile(face, 0.5);
    std::vector<double> under;
    for (int y = m.faceBox.top(); y <= m.faceBox.bottom(); ++y)
        for (int x = m.faceBox.left(); x <= m.faceBox.right(); ++x)
            under.push_back(Luminance(body.Pixel(x, y)));
    m.bodyLow = Percentile(under, 0.1);
    m.bodyHigh = Percentile(under, 0.9);
    m.body = Percentile(under, 0.5);
    return m;
}

std::vector<TLayoutStyle> BuiltInStyles() {
    const Result<std::vector<TLayoutStyle>> styles = ReadStyleIndex(kStylesFolder);
    EXPECT_TRUE(styles) << styles.message().toStdString();
    return styles ? *styles : std::vector<TLayoutStyle>{};
}

TEST(BuiltInStyles, SixteenOrMoreEachNamedDescribedAndListedOnce) {
    const std::vector<TLayoutStyle> styles = BuiltInStyles();
    EXPECT_GE(styles.size(), 16u);
    QStringList listed;
    for (const TLayoutStyle& s : styles) {
        EXPECT_FALSE(s.Description.trimmed().isEmpty()) << s.Name.toStdString();
        EXPECT_FALSE(s.Description.contains(QLatin1Char('\n'))) << s.Name.toStdString();
        EXPECT_TRUE(QFileInfo(s.FileName).isFile()) << s.FileName.toStdString();
        listed << QFileInfo(s.FileName).fileName();
    }
    // No document of the folder is left out of the index.
    for (const QString& file :
         QDir(kStylesFolder).entryList({QStringLiteral("*.plk")}, QDir::Files))
        EXPECT_TRUE(listed.contains(file)) << file.toStdString() << " is not in styles.json";
}

TEST(BuiltInStyles, EveryStateDrawsACaptionReadableOnItsBody) {
    for (const TLayoutStyle& style : BuiltInStyles()) {
        SCOPED_TRACE(style.Name.toStdString());
        const Result<TLayoutSet> layouts = ReadStyle(style);
        ASSERT_TRUE(layouts) << layouts.message().toStdString();
        for (int state : {bstDefault, bstOver, bstDown}) {
            SCOPED_TRACE(state);
            EXPECT_FALSE(layouts->ForState(state).Text1.Empty());
            const Measured m = Measure(*layouts, state);
            ASSERT_GE(m.facePixels, 40) << "too few letter pixels to judge";
            // The letters lie on the button, away from its edges.
            EXPECT_GE(m.faceBox.left(), 4);
            EXPECT_GE(m.faceBox.top(), 4);
            EXPECT_LE(m.faceBox.right(), layouts->Default.Width - 5);
            EXPECT_LE(m.faceBox.bottom(), layouts->Default.Height - 5);
            EXPECT_GE(m.Worst(), 4.5)
                << "face " << m.face << ", body " << m.bodyLow << ".." << m.bodyHigh;
        }
    }
}

// Under the mouse the body is lighter or lifted (a longer shadow); pressed,
// the caption sits lower than at rest and the look is not the Over one.
TEST(BuiltInStyles, TheThreeStatesReadAsARollover) {
    for (const TLayoutStyle& style : BuiltInStyles()) {
        SCOPED_TRACE(style.Name.toStdString());
        const Result<TLayoutSet> layouts = ReadStyle(style);
        ASSERT_TRUE(layouts) << layouts.message().toStdString();
        const Measured rest = Measure(*layouts, bstDefault), over = Measure(*layouts, bstOver),
                       down = Measure(*layouts, bstDown);
        const auto shadow = [&](int state) {
            const TButtonLayout& l = layouts->ForState(state);
            return l.UseShadow ? int(l.ShadowOffset) : 0;
        };
        EXPECT_TRUE(over.body > rest.body * 1.05 + 0.002 || shadow(bstOver) > shadow(bstDefault))
            << "Over is neither lighter nor raised: body " << over.body << " vs " << rest.body;
        EXPECT_GE(down.faceBox.top(), rest.faceBox.top() + 1)
            << "pressed, the caption does not go down";
        EXPECT_NE(Drawn(*layouts, bstDown).Image(), Drawn(*layouts, bstOver).Image());
    }
}

} // namespace
} // namespace plk
