#pragma once
// A main window on the offscreen platform with its INI file in a temporary
// folder and its dialogs answered by the test.
#include "app/main_form.h"
#include "scripted_dialogs.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace plk::test {

// Every field of a record as "Name=value" lines, for readable comparisons.
QStringList FieldLines(const TButtonLayout& layout);

// Pixels equal, the unused padding byte of 32-bit pixels ignored.
::testing::AssertionResult SameImage(const QImage& actual, const QImage& expected);

// A small picture file: `color` everywhere but the bottom-left pixel, which
// holds `corner` (the colour a loaded picture leaves out).
QString WritePictureFile(const QString& fileName, int width, int height, QColor color,
                         QColor corner);

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString TempPath(const QString& name) const { return dir_.filePath(name); }
    QString IniPath() const { return TempPath(QStringLiteral("plakorin.ini")); }
    QString HelpPath() const { return helpFile_; }
    void SetHelpFile(const QString& file) { helpFile_ = file; }
    // The built-in styles of the source tree, unless set before Start.
    void SetStylesFolder(const QString& folder) { stylesFolder_ = folder; }

    // Creates the window (reading the INI file), or destroys it (writing it).
    void Start();
    void Stop();
    void Restart() {
        Stop();
        Start();
    }

    TfrmMain& Form() { return *form_; }
    const MainFormControls& C() const { return form_->Controls(); }
    // Selects a state the way the user does, through its menu item.
    void Select(int state);
    // Lets pending events (layout, resize) run.
    static void Settle();

    ScriptedDialogs dialogs;

private:
    QTemporaryDir dir_;
    QString helpFile_;
    QString stylesFolder_;
    std::unique_ptr<TfrmMain> form_;
};

} // namespace plk::test
