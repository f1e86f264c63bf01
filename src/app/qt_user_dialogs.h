#pragma once
// The dialogs as the user meets them: Qt message boxes, file and colour
// dialogs, the desktop's URL handler and the help window.
#include "user_dialogs.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

namespace plk {

class HelpWindow;

class QtUserDialogs : public UserDialogs {
public:
    explicit QtUserDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    ~QtUserDialogs() override;
    // The main window: the dialogs are centred on it and modal to it, unless
    // a modal dialog of its own is open, which they then go over.
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskYesNo(const QString& caption, const QString& text) override;
    QuestionAnswer AskYesNoCancel(const QString& caption, const QString& text) override;
    FileDialogAnswer RunFileDialog(const FileDialogRequest& request) override;
    std::optional<QColor> PickColor(const QColor& initial, const QString& title) override;
    int RunModal(QDialog& dialog) override;
    bool OpenUrl(const QUrl& url) override;
    void ShowHelp(const QString& helpFile, const QString& topic) override;
    std::optional<QString> PickFolder(const QString& caption, const QString& start) override;

private:
    // The window a message or question is shown over and modal to.
    QWidget* Owner() const;

    QPointer<QWidget> parent_;
    QPointer<HelpWindow> help_;
};

// Sets a file dialog up for a request: mode, file types and the selected one,
// the offered name, the default extension and, where the extension follows
// the file type, the swap of the typed name's extension on a change of type.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

} // namespace plk
