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
    // The window the dialogs are centred on and modal to.
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskYesNo(const QString& caption, const QString& text) override;
    FileDialogAnswer RunFileDialog(const FileDialogRequest& request) override;
    std::optional<QColor> PickColor(const QColor& initial, const QString& title) override;
    int RunModal(QDialog& dialog) override;
    bool OpenUrl(const QUrl& url) override;
    void ShowHelp(const QString& helpFile, const QString& topic) override;
    std::optional<QString> PickFolder(const QString& caption, const QString& start) override;

private:
    QPointer<QWidget> parent_;
    QPointer<HelpWindow> help_;
};

// Sets a file dialog up for a request: mode, file types and the selected one,
// the offered name, the default extension and, where the extension follows
// the file type, the swap of the typed name's extension on a change of type.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

} // namespace plk
