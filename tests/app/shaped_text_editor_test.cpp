// The editor with text in any language: characters no installed font has
// are named in the status bar, and a font file that cannot be read in the
// message after Open.
#include "model/document_extras.h"
#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "support/app_fixture.h"

#include <QStatusBar>

namespace plk::test {
namespace {

using ShapedTextEditorTest = EditorTest;

TEST_F(ShapedTextEditorTest, TheStatusBarNamesCharactersNoFontHas) {
    TLayoutSet layouts = DefaultLayoutSet();
    const char32_t linearA = 0x10600;
    SetLineText(layouts, bstDefault, 1, QStringLiteral("Go") + QString::fromUcs4(&linearA, 1));
    const QString path = TempPath("unicode.plk");
    ASSERT_TRUE(WriteLayoutDocument(path, layouts).ok());
    Start();
    EXPECT_TRUE(Form().statusBar()->currentMessage().isEmpty());
    ASSERT_TRUE(Form().OpenLayoutFile(path));
    EXPECT_EQ(Form().statusBar()->currentMessage(),
              QStringLiteral("The Default button's first text has characters no installed font "
                             "has: ") +
                  QString::fromUcs4(&linearA, 1) +
                  QStringLiteral(" (U+10600), drawn as empty boxes"));
    // A layout without them clears it.
    const QString plain = TempPath("plain.plk");
    ASSERT_TRUE(WriteLayoutDocument(plain, DefaultLayoutSet()).ok());
    ASSERT_TRUE(Form().OpenLayoutFile(plain));
    EXPECT_TRUE(Form().statusBar()->currentMessage().isEmpty());
}

TEST_F(ShapedTextEditorTest, AFontFileThatCannotBeReadIsNamedAfterOpen) {
    TLayoutSet layouts = DefaultLayoutSet();
    const QString gone = TempPath("Brand.otf");
    layouts.Extras.Over.Line1.FontFile = gone;
    const QString path = TempPath("font.plk");
    ASSERT_TRUE(WriteLayoutDocument(path, layouts).ok());
    Start();
    ASSERT_TRUE(Form().OpenLayoutFile(path));
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_TRUE(dialogs.Errors.front().contains(
        QStringLiteral("A font file could not be loaded; its lines are drawn in their font "
                       "family:")))
        << dialogs.Errors.front().toStdString();
    EXPECT_TRUE(dialogs.Errors.front().contains(gone));
}

} // namespace
} // namespace plk::test
