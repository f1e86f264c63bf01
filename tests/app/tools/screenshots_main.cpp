// plakorin_screenshots OUTDIR: pictures of the main window, one per option
// group in the full view and one in the single view, for a person to look at.
// Run under a real (virtual) display: scripts/screenshots does.
#include "app/about_box.h"
#include "app/anim_export_dialog.h"
#include "app/help_window.h"
#include "app/main_form.h"
#include "app/multi_export_dialog.h"
#include "app/progress_window.h"
#include "app/qt_user_dialogs.h"
#include "support/scripted_dialogs.h"
#include "tools/screenshot_support.h"

#include "app/color_box.h"
#include "app/spin_edit.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBox>
#include <cstdio>

using plk::test::Shoot;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: plakorin_screenshots OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    QTemporaryDir settings; // leave no INI file behind
    plk::test::ScriptedDialogs dialogs;
    plk::MainFormOptions options;
    options.Dialogs = &dialogs;
    options.SettingsFile = settings.filePath("plakorin.ini");
    plk::TfrmMain form(options);
    form.show();
    bool ok = true;
    const auto& c = form.Controls();
    for (int group = 0; group < c.OptionBar->count(); ++group) {
        c.OptionBar->setCurrentIndex(group);
        ok &= Shoot(form, out.filePath(QStringLiteral("full-group%1.png").arg(group + 1)));
    }
    // A livelier layout: a gradient in each state, rounded corners.
    const int gradients[3] = {1, 3, 11};
    const plk::TColor ends[3] = {plk::clAqua, plk::clYellow, plk::clWhite};
    for (int state : {1, 2, 3}) {
        c.StateItemFor(state)->trigger();
        c.GradientDirection->setCurrentIndex(gradients[state - 1]);
        emit c.GradientDirection->activated(gradients[state - 1]);
        c.Fill2->SetSelected(ends[state - 1]);
        emit c.Fill2->ColorChanged();
    }
    c.ShapeValue->setCurrentIndex(1);
    emit c.ShapeValue->activated(1);
    c.btnWidth->SetValue(180);
    c.OptionBar->setCurrentIndex(1);
    ok &= Shoot(form, out.filePath(QStringLiteral("full-gradients.png")));

    c.OptionBar->setCurrentIndex(0);
    c.OverButton1->trigger();
    c.SingleButtonLayout1->trigger();
    ok &= Shoot(form, out.filePath(QStringLiteral("single-over.png")));
    c.OptionBarRight1->trigger();
    c.OptionBar->setCurrentIndex(3);
    ok &= Shoot(form, out.filePath(QStringLiteral("single-over-bar-right.png")));

    // The help window on a topic further down the file, and the about box.
    plk::HelpWindow help;
    help.ShowTopic(QStringLiteral(PLAKORIN_HELP_SOURCE), QStringLiteral("text"));
    ok &= Shoot(help, out.filePath(QStringLiteral("help-text.png")));
    plk::AboutBox about(dialogs, &form);
    about.show();
    ok &= Shoot(about, out.filePath(QStringLiteral("about.png")));
    about.hide();

    // The Multiple Export dialog filled in, and the progress window halfway.
    plk::TfrmMultiExport multi(dialogs, QDir::homePath(), {}, &form);
    multi.Memo1->setPlainText(QStringLiteral("Home\nProducts\nBuy{}Now\nContact us\n"));
    multi.ComboBox1->setCurrentIndex(3);
    multi.ComboBox2->setCurrentIndex(1);
    multi.CheckBox1->click();
    multi.show();
    ok &= Shoot(multi, out.filePath(QStringLiteral("multi-export.png")));
    // The CSS page with its sprite and fragment choices.
    multi.CssPageBox->click();
    multi.SpriteBox->click();
    ok &= Shoot(multi, out.filePath(QStringLiteral("multi-export-css.png")));
    multi.hide();
    plk::TfrmProgress progress(&form);
    progress.Bar->setMaximum(4);
    progress.Bar->setValue(2);
    progress.show();
    ok &= Shoot(progress, out.filePath(QStringLiteral("multi-export-progress.png")));
    progress.hide();
    plk::TfrmAnimExport anim(dialogs, {}, &form);
    anim.show();
    ok &= Shoot(anim, out.filePath(QStringLiteral("anim-export.png")));
    anim.hide();
    QFileDialog save(&form);
    plk::ConfigureFileDialog(save, plk::AnimationSaveRequest());
    save.setDirectory(settings.path());
    save.show();
    ok &= Shoot(save, out.filePath(QStringLiteral("anim-save.png")));
    return ok ? 0 : 1;
}
