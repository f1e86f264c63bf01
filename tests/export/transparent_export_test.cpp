// Transparent corners and WebP in the multiple and the animated export.
#include "export/animated_export.h"
#include "export/caption_lines.h"
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "platform/canvas_pixels.h"
#include "platform/imaging/image_writer.h"
#include "render/scaled_layout.h"
#include "support/animation_decoding.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

// Shape and RoundedValue are set on Default alone because the tests below take the shape for
// whichever state they draw from that record, through SharedShapeOf. Passing the set through the
// editor binding gives the tests the values a user would be exporting, already inside the ranges
// of the controls.
TLayoutSet Rounded() {
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Shape = 1;
    set.Default.RoundedValue = 30;
    set.Over.UseShadow = false; // the states' corners differ
    return OpenedAsEditorShowsIt(set);
}

// Every image of the batch holds its button with transparent corners, in
// the type's format, lossy WebP when asked; the WebP type is the last entry.
TEST(TransparentMultiExport, EachImageIsItsButtonWithTransparentCorners) {
    EXPECT_EQ(kExportImageTypes.back().Format, ImageFormat::Webp);
    EXPECT_STREQ(kExportImageTypes.back().Extension, ".webp");
    const TLayoutSet layouts = Rounded();
    const QStringList captions = {"Buy{}Now", "Sell"};
    // Five formats run lossless and WebP runs once more lossy, so the batch is exported six times.
    for (ImageFormat format : {ImageFormat::Png, ImageFormat::Gif, ImageFormat::Targa,
                               ImageFormat::Tiff, ImageFormat::Webp}) {
        for (bool lossy : {false, true}) {
            if (lossy && format != ImageFormat::Webp) continue;
            // A new folder for each run means a file left by an earlier run can never satisfy a
            // comparison.
            QTemporaryDir dir;
            TMultiExportSettings s;
            s.Folder = dir.path();
            s.ImageType = ExportImageTypeOf(format);
            s.Images = TStateImages::Over;
            s.TransparentCorners = true;
            s.WebpLossy = lossy;
            // The export returns its outcome instead of throwing, so the message is printed when
            // it fails; the file comparisons below would say nothing useful after that.
            const TMultiExportOutcome out = ExportMultiple(layouts, {}, captions, s);
            ASSERT_TRUE(out.Result) << out.Result.message().toStdString();
            ButtonComposer composer;
            // Two captions and two states give four files per run. The Down state is not looked
            // at, since the batch is asked for images up to Over.
            for (int k = 0; k < 2; ++k)
                for (int state : {bstDefault, bstOver}) {
                    // The caption is typed into a fresh copy each time, so text from one caption
                    // or state cannot leak into the next expected image. The "{}" of the first
                    // caption goes through the same TypeCaption call as the plain one.
                    TLayoutSet typed = layouts;
                    TypeCaption(typed, state, captions[k]);
                    const TSharedShape shape = SharedShapeOf(typed.Default);
                    TDisplayImages images, overContrast;
                    ASSERT_TRUE(composer.RenderButton(state, typed, shape, {}, images));
                    // The same button is drawn a second time with the colours that
                    // OverContrastKeys gives. WithTransparentCorners needs both pictures of the
                    // state, with the same shape, to produce the expected corners.
                    ASSERT_TRUE(composer.RenderButton(state, OverContrastKeys(typed), shape, {},
                                                      overContrast));
                    const QImage corners = WithTransparentCorners(
                        images.ForState(state), overContrast.ForState(state), typed, state, shape);
                    // The matte is the state's own TransparentColor, not the Default record's, so
                    // a state with another colour would still be compared correctly.
                    const QRgb matte = PixelOf(typed.ForState(state).TransparentColor);
                    // The comparison is of whole encoded files, so a change in encoder settings
                    // fails here even when the pixels look alike. The file name is built from the
                    // state and the caption's index, counted from 0.
                    EXPECT_EQ(test::ReadFileBytes(ExportImageFileName(s, state, k)),
                              *EncodeImage(format, corners, {true, lossy, matte}))
                        << FormatName(format).toStdString() << " " << k << " " << state;
                }
        }
    }
}

// The options off, the batch writes the files it always wrote.
TEST(TransparentMultiExport, WithoutTheOptionTheFilesStayAsTheyWere) {
    const TLayoutSet layouts = Rounded();
    QTemporaryDir dir;
    // TransparentCorners is left at its initial value, so this run also pins what a caller gets
    // who never touches that setting.
    TMultiExportSettings s;
    s.Folder = dir.path();
    s.ImageType = ExportImageTypeOf(ImageFormat::Png);
    s.WebpLossy = true; // not a WebP type: no effect
    ASSERT_TRUE(ExportMultiple(layouts, {}, {"Go"}, s).Result);
    ButtonComposer composer;
    TDisplayImages images;
    TLayoutSet typed = layouts;
    TypeCaption(typed, bstDefault, "Go");
    ASSERT_TRUE(composer.RenderButton(bstDefault, typed, SharedShapeOf(typed.Default), {}, images));
    // The expected file is the plain rendering encoded directly, with no corner step in between.
    // Image1 holds the Default state's picture.
    EXPECT_EQ(test::ReadFileBytes(ExportImageFileName(s, bstDefault, 0)),
              *EncodePng(images.Image1.Image()));
}

// Animated GIF: each frame marks its corners with a transparent index, so
// the page shows through them; animated WebP keeps them in its alpha.
TEST(TransparentAnimation, FramesKeepTheirOwnCorners) {
    const TLayoutSet layouts = Rounded();
    ButtonComposer composer;
    TDisplayImages images;
    ASSERT_TRUE(composer.RenderAll(layouts, SharedShapeOf(layouts.Default), {}, images));
    // The corner source is handed to the encoder by pointer. Leaving that argument out equals
    // passing null, which the end of this test checks.
    const TCornerSource corners =
        ScaledCornerSource(composer, layouts, SharedShapeOf(layouts.Default), {}, 1);
    AnimationChoice choice;
    // Unchecking Down leaves Default and Over, which is why two frames are expected in both
    // formats.
    choice.ForState(bstDown).Checked = false;

    const auto gif = EncodeAnimatedButtons(images, choice, AnimationFormat::Gif, &corners);
    ASSERT_TRUE(gif);
    const test::DecodedGif decoded = test::DecodeGif(*gif);
    ASSERT_TRUE(decoded.ok) << decoded.error.toStdString();
    ASSERT_EQ(decoded.frames.size(), 2u);
    // For GIF only the presence of a transparent index is checked; the exact shape of the corners
    // is compared in the WebP part.
    for (const auto& f : decoded.frames)
        EXPECT_TRUE(f.transparentIndex);

    const auto webp = EncodeAnimatedButtons(images, choice, AnimationFormat::WebP, &corners);
    ASSERT_TRUE(webp);
    const test::DecodedWebp frames = test::DecodeWebpAnimation(*webp);
    ASSERT_TRUE(frames.ok);
    ASSERT_EQ(frames.frames.size(), 2u);
    // Frame i of the animation must belong to states[i], so this list has to follow the order in
    // which the encoder emits the checked states.
    const int states[] = {bstDefault, bstOver};
    for (size_t i = 0; i < 2; ++i) {
        const QImage expected = corners.ButtonOf(images, states[i]);
        const QImage& got = frames.frames[i].argb;
        // The sizes must agree first, because the loops read both images at the same coordinates.
        ASSERT_EQ(got.size(), expected.size());
        // Only alpha is compared, so colour differences do not fail this test. The assertion stops
        // at the first wrong pixel instead of reporting thousands.
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                ASSERT_EQ(qAlpha(got.pixel(x, y)), qAlpha(expected.pixel(x, y)))
                    << i << " at " << x << "," << y;
    }
    // Without corners the animations are the opaque ones of before.
    EXPECT_EQ(*EncodeAnimatedButtons(images, choice, AnimationFormat::Gif),
              *EncodeAnimatedButtons(images, choice, AnimationFormat::Gif, nullptr));
    // Index 1 is the Over frame, which carried transparent corners above and must be fully opaque
    // when no source is given.
    EXPECT_TRUE(
        test::DecodeWebpAnimation(*EncodeAnimatedButtons(images, choice, AnimationFormat::WebP))
            .frames[1]
            .opaque);
}

} // namespace
} // namespace plk
