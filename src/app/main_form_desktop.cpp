// What a desktop editor is expected to do beyond the designer itself: the
// caption naming the file, the Open Recent menu, and files dropped on the
// window.
#include "clickable_widgets.h"
#include "layout_formats.h"
#include "main_form.h"
#include "recent_files.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMimeData>

namespace plk {

namespace {
// The one local file a drag carries; empty for anything else.
QString DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}
} // namespace

void TfrmMain::SetDocumentFile(const QString& fileName) {
    documentFile_ = fileName;
    UpdateWindowTitle();
    if (!fileName.isEmpty()) SetRecentFiles(WithRecentFile(recentFiles_, fileName));
}

void TfrmMain::UpdateWindowTitle() {
    setWindowTitle(WindowTitleFor(documentFile_, LayoutModified));
}

void TfrmMain::BuildRecentMenu(QMenu* file, QAction* before) {
    c_.OpenRecent1 = new QMenu(QStringLiteral("Open &Recent"), file);
    c_.OpenRecent1->setObjectName(QStringLiteral("OpenRecent1"));
    file->insertMenu(before, c_.OpenRecent1);
    c_.ClearRecent1 = new QAction(QStringLiteral("Clear Menu"), this);
    c_.ClearRecent1->setObjectName(QStringLiteral("ClearRecent1"));
    connect(c_.ClearRecent1, &QAction::triggered, this, [this] { SetRecentFiles({}); });
    // Files come and go while the menu is closed: greyed or not when it opens.
    connect(c_.OpenRecent1, &QMenu::aboutToShow, this, &TfrmMain::FillRecentMenu);
    recentFiles_ = ReadRecentFiles(options_.SettingsFile);
    FillRecentMenu();
}

void TfrmMain::FillRecentMenu() {
    QMenu* menu = c_.OpenRecent1;
    // Later, not now: the item being chosen may be what refills the menu.
    for (QAction* a : menu->actions()) {
        menu->removeAction(a);
        if (a != c_.ClearRecent1) a->deleteLater();
    }
    for (int i = 0; i < recentFiles_.size(); ++i) {
        const QString file = recentFiles_[i];
        QString shown = QDir::toNativeSeparators(file);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        item->setEnabled(QFileInfo(file).isFile());
        connect(item, &QAction::triggered, this, [this, file] { OpenLayoutAfterPrompt(file); });
    }
    menu->addSeparator();
    menu->addAction(c_.ClearRecent1);
    c_.ClearRecent1->setEnabled(!recentFiles_.isEmpty());
}

void TfrmMain::SetRecentFiles(const QStringList& files) {
    recentFiles_ = files;
    FillRecentMenu();
    const Status written = WriteRecentFiles(options_.SettingsFile, files);
    if (!written) qWarning("plakorin: recent files not saved: %s", qPrintable(written.message()));
}

void TfrmMain::OpenLayoutAfterPrompt(const QString& fileName) {
    if (!SavePromptAllowsGoingOn()) return;
    OpenLayoutFile(fileName);
}

int TfrmMain::StateBoxAt(const QPoint& pos) const {
    for (const QWidget* w = childAt(pos); w && w != this; w = w->parentWidget()) {
        for (int state : {bstDefault, bstOver, bstDown})
            if (w == c_.StateBoxFor(state) || w == c_.PictureBoxes[state - bstDefault])
                return state;
    }
    return 0;
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TfrmMain::dragMoveEvent(QDragMoveEvent* event) {
    const QString file = DraggedFile(event->mimeData());
    if (!file.isEmpty() && (IsLayoutName(file) || StateBoxAt(event->position().toPoint()) != 0))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TfrmMain::dropEvent(QDropEvent* event) {
    const QString file = DraggedFile(event->mimeData());
    if (file.isEmpty()) return;
    if (IsLayoutName(file)) {
        event->acceptProposedAction();
        OpenLayoutAfterPrompt(file); // the same question as Open first
        return;
    }
    const int state = StateBoxAt(event->position().toPoint());
    if (state == 0) return;
    event->acceptProposedAction();
    // As a click on the box would: that state is shown, then Load's work.
    if (state != CurrentState) c_.StateItemFor(state)->trigger();
    LoadPictureFile(file);
}

} // namespace plk
