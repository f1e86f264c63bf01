#include "qt_user_dialogs.h"

#include "app_constants.h"
#include "file_filter.h"
#include "help_window.h"
#include "platform/escaped_text.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

namespace plk {

namespace {

// Messages name files and texts from layouts: shown with their control
// characters escaped, as plain text (never markup).
QString Shown(const QString& text) {
    return EscapeControlCharacters(text, LineBreaks::Keep);
}

// Drops one leading dot, so ".png" and "png" both give the suffix "png".
QString WithoutDot(const QString& extension) {
    return extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
}

} // namespace

QWidget* QtUserDialogs::Owner() const {
    // On top of whatever modal window asked (a dialog checking its settings),
    // else over the main window.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return parent_.data();
}

// The help window is created without a parent, so no other window deletes it.
QtUserDialogs::~QtUserDialogs() {
    if (help_) help_->deleteLater();
}

void QtUserDialogs::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kAppTitle, Shown(text), QMessageBox::Ok, Owner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtUserDialogs::ShowError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, kAppTitle, Shown(text), QMessageBox::Ok, Owner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtUserDialogs::AskYesNo(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, Shown(text), QMessageBox::Yes | QMessageBox::No,
                    Owner());
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QuestionAnswer QtUserDialogs::AskYesNoCancel(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, Shown(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Owner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // Backing out of the question must change nothing: Esc and the close box
    // (which a message box maps to its escape button) are Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return QuestionAnswer::Yes;
    case QMessageBox::No:
        return QuestionAnswer::No;
    default:
        return QuestionAnswer::Cancel;
    }
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    const bool save = request.Kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.AskBeforeReplacing);
    if (!request.Caption.isEmpty()) dialog.setWindowTitle(request.Caption);

    const FileFilter filter(request.Filter);
    const int index = filter.ClampIndex(request.FilterIndex);
    dialog.setNameFilters(filter.QtNameFilters());
    if (filter.Count() > 0) dialog.selectNameFilter(filter.QtNameFilters().at(index));

    QString extension = request.DefaultExtension;
    if (request.ExtensionFollowsFilter) {
        // The name box must be ours to edit, which only Qt's own dialog allows.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        const QString entryExtension = filter.Entry(index).FirstExtension();
        if (!entryExtension.isEmpty()) extension = entryExtension;
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, filter](const QString& nameFilter) {
                             const int i = filter.IndexOfQtNameFilter(nameFilter);
                             if (i < 0) return;
                             const QString ext = filter.Entry(i).FirstExtension();
                             if (ext.isEmpty()) return;
                             dialog.setDefaultSuffix(WithoutDot(ext));
                             if (auto* edit =
                                     dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                                 edit->setText(SwapExtension(edit->text(), ext));
                         });
    }
    dialog.setDefaultSuffix(WithoutDot(extension));
    if (!request.Folder.isEmpty()) dialog.setDirectory(request.Folder);
    if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
}

FileDialogAnswer QtUserDialogs::RunFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(Owner());
    ConfigureFileDialog(dialog, request);
    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
    answer.Accepted = true;
    answer.FileName = dialog.selectedFiles().first();
    const int index = FileFilter(request.Filter).IndexOfQtNameFilter(dialog.selectedNameFilter());
    answer.FilterIndex = index < 0 ? request.FilterIndex : index;
    return answer;
}

std::optional<QColor> QtUserDialogs::PickColor(const QColor& initial, const QString& title) {
    const QColor c = QColorDialog::getColor(initial, Owner(), title);
    if (!c.isValid()) return std::nullopt;
    return c;
}

int QtUserDialogs::RunModal(QDialog& dialog) {
    // Modal for the window that opened it only: the help window, a window of
    // its own, still scrolls and follows links while the dialog is open.
    if (dialog.parentWidget()) dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec();
}

bool QtUserDialogs::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void QtUserDialogs::ShowHelp(const QString& helpFile, const QString& topic) {
    // Made on first use and then reused; if it has been destroyed since, the pointer is null and a
    // new one is made.
    if (!help_) help_ = new HelpWindow(); // a window of its own, like the desktop's help viewer
    help_->ShowTopic(helpFile, topic);
}

std::optional<QString> QtUserDialogs::PickFolder(const QString& caption, const QString& start) {
    const QString chosen = QFileDialog::getExistingDirectory(Owner(), caption, start);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

} // namespace plk
