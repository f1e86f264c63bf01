// plakorin_desktop_screenshots OUTDIR: the Open Recent menu, the Edit menu
// with the undo item naming a change, and the window with unsaved changes
// to an open file, printing the caption it asks for.
#include "app/main_form.h"
#include "app/spin_edit.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/scripted_dialogs.h"
#include "tools/screenshot_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

using plk::test::Shoot;

namespace {
// Opens `menu` where the menu bar would, pictures it, closes it.
bool ShootMenu(QMenu* menu, QPoint at, const QString& file) {
    menu->popup(at);
    const bool ok = Shoot(*menu, file);
    menu->hide();
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: plakorin_desktop_screenshots OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    QTemporaryDir work; // the INI file and the layouts
    plk::test::ScriptedDialogs dialogs;
    plk::MainFormOptions options;
    options.Dialogs = &dialogs;
    options.SettingsFile = work.filePath("plakorin.ini");
    plk::TfrmMain form(options);
    const auto& c = form.Controls();
    for (const char* name : {"shop.PL4", "menu bar.PL4", "gone.PL4", "banner.PL4"}) {
        const QString file = work.filePath(name);
        if (!plk::WriteLayoutFile(file, plk::DefaultLayoutSet())) return 1;
        form.OpenLayoutFile(file);
    }
    QFile::remove(work.filePath("gone.PL4")); // greyed in the menu
    form.OpenLayoutFile(work.filePath("shop.PL4"));
    c.Text1->setText(QStringLiteral("Buy now"));
    c.btnWidth->SetValue(140);
    form.move(40, 40);
    form.show();
    plk::test::SettleForScreenshot();

    bool ok = true;
    const QPoint below = form.menuBar()->mapToGlobal(QPoint(0, form.menuBar()->height()));
    QMenu* file = qobject_cast<QMenu*>(c.OpenRecent1->parent());
    file->popup(below);
    plk::test::SettleForScreenshot();
    ok &=
        ShootMenu(c.OpenRecent1, below + QPoint(file->width(), 0), out.filePath("open-recent.png"));
    file->hide();
    ok &= ShootMenu(qobject_cast<QMenu*>(c.Undo1->parent()), below + QPoint(40, 0),
                    out.filePath("edit-undo.png"));

    // The caption is drawn by a window manager, when there is one; the
    // window itself and the caption it asks for are what Plakorin shows.
    ok &= Shoot(form, out.filePath("window-unsaved.png"));
    std::printf("caption: %s\n", qPrintable(form.windowTitle()));
    return ok ? 0 : 1;
}
