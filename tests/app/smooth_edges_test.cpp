// File > Smooth Edges: the layout's setting, drawn on the three buttons,
// undoable, and shown as the opened layout has it.
#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "render/composer.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QComboBox>

namespace plk::test {
namespace {

using SmoothEdgesTest = EditorTest;

// The three buttons as the composer draws the editor's layouts.
TDisplayImages DrawnFrom(TfrmMain& form) {
    // A new composer, apart from the window's own, so the expected pictures owe nothing to what
    // the window drew earlier.
    ButtonComposer composer;
    TDisplayImages images;
    EXPECT_TRUE(composer.RenderAll(form.Layouts, SharedShapeOf(form.Layouts.Default), {}, images));
    return images;
}

// The setting in the layouts, the tick in the menu and the pictures on display have to agree.
// Checking them together catches a change that reaches one but not the others.
void ExpectShown(TfrmMain& form, bool smooth) {
    EXPECT_EQ(form.Layouts.Extras.SmoothEdges, smooth);
    EXPECT_EQ(form.Controls().SmoothEdges1->isChecked(), smooth);
    const TDisplayImages expected = DrawnFrom(form);
    for (int s : {bstDefault, bstOver, bstDown})
        EXPECT_TRUE(
            SameImage(form.DisplayImages().ForState(s).Image(), expected.ForState(s).Image()))
            << "state " << s << " smooth " << smooth;
}

TEST_F(SmoothEdgesTest, TheItemDrawsTheButtonsSmoothAndUndoTakesItBack) {
    Start();
    C().ShapeValue->setCurrentIndex(2);
    // A deep copy, so that redrawing the display image cannot alter the picture kept for
    // comparison.
    const QImage hard = Form().DisplayImages().Image2.Image().copy();
    EXPECT_TRUE(C().SmoothEdges1->isCheckable());
    ExpectShown(Form(), false);

    // Choosing the shape was already an edit. The flag is cleared so that the later check is about
    // Smooth Edges alone.
    Form().LayoutModified = false;
    C().SmoothEdges1->trigger();
    ExpectShown(Form(), true);
    EXPECT_TRUE(Form().LayoutModified);
    EXPECT_FALSE(SameImage(Form().DisplayImages().Image2.Image(), hard));
    EXPECT_EQ(C().Undo1->text(), QStringLiteral("&Undo Smooth Edges"));

    // Undo has to restore the exact pixels drawn before, not just the tick and the setting.
    C().Undo1->trigger();
    ExpectShown(Form(), false);
    EXPECT_TRUE(SameImage(Form().DisplayImages().Image2.Image(), hard));
    C().Redo1->trigger();
    ExpectShown(Form(), true);
}

TEST_F(SmoothEdgesTest, TheItemFollowsTheOpenedLayout) {
    TLayoutSet smooth = DefaultLayoutSet();
    smooth.Default.Shape = 1;
    smooth.Extras.SmoothEdges = true;
    const QString doc = TempPath("smooth.plk");
    ASSERT_TRUE(WriteLayoutDocument(doc, smooth));
    Start();
    dialogs.AnswerFile(doc, 1);
    C().OpenLayout1->trigger();
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    ExpectShown(Form(), true);
    // Setting the menu tick to match the opened file must not count as an edit by the user.
    EXPECT_FALSE(Form().LayoutModified);

    // No save answer is queued, since the opened layout is unmodified. The new layout drops the
    // setting again.
    C().NewLayout1->trigger();
    ExpectShown(Form(), false);
}

} // namespace
} // namespace plk::test
