// Whatever a record holds, drawing a button computes only what can land on
// it: no cell painting larger than the button (or than a kept cell), layers
// no larger than the button (or a small whole box), and cached cells under
// their ceiling. The timings of the same records are in
// bench/absurd_records_bench.cpp.
#include "bounded_work.h"
#include "model/layout_file.h"
#include "support/absurd_records.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(AbsurdRecords, EveryStateComputesOnlyWhatTheButtonShows) {
    for (const test::AbsurdRecord& record : test::AbsurdRecords()) {
        const TLayoutSet layouts = test::AbsurdLayouts(record);
        ButtonComposer composer;
        TDisplayImages images;
        for (int s : {bstDefault, bstOver, bstDown}) {
            // A refused size is an error, not a drawing; either way the
            // work stays bounded.
            (void)composer.RenderButton(s, layouts, SharedShapeOf(layouts.Default), {}, images);
            test::ExpectBoundedWork(composer, record.name + " state " + std::to_string(s));
        }
    }
}

// A 3780-byte layout file (both lines 75 different characters, altitude and
// wall height 2^31 - 1) that once took 50 s and 7.5 GB per state. Made by
// SerializeLayoutFile from the "long-lines-huge-effects" record.
TEST(AbsurdRecords, LayoutFileWithHugeEffectsDrawsWithinBounds) {
    const QString file = QStringLiteral(PLAKORIN_TEST_DATA_DIR "/long_lines_huge_effects.PL4");
    if (qEnvironmentVariableIsSet("PLAKORIN_WRITE_ABSURD_FIXTURE")) {
        const test::AbsurdRecord record = test::AbsurdRecords().front();
        ASSERT_EQ(record.name, "long-lines-huge-effects");
        ASSERT_TRUE(WriteLayoutFile(file, test::AbsurdLayouts(record)));
    }
    const Result<TLayoutSet> layouts = ReadLayoutFile(file);
    ASSERT_TRUE(layouts);
    const TButtonLayout& l = layouts.value().Default;
    ASSERT_EQ(int32_t(l.Text1Effect.Altitude), INT32_MAX);
    ASSERT_EQ(l.Text1.Size(), 75);
    ButtonComposer composer;
    TDisplayImages images;
    ASSERT_TRUE(composer.RenderAll(layouts.value(), SharedShapeOf(l), {}, images));
    test::ExpectBoundedWork(composer, "file");
    // The text still shows: the faces of the first letters lie on the button.
    TLayoutSet withoutText = layouts.value();
    for (int s : {bstDefault, bstOver, bstDown})
        withoutText.ForState(s).Text1 = withoutText.ForState(s).Text2 = QString();
    TDisplayImages bare;
    ASSERT_TRUE(composer.RenderAll(withoutText, SharedShapeOf(l), {}, bare));
    for (int s : {bstDefault, bstOver, bstDown})
        EXPECT_NE(images.ForState(s).Image(), bare.ForState(s).Image());
}

} // namespace
} // namespace plk
