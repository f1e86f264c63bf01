#pragma once
// Dialogs answered by the test: each question, file dialog and colour dialog
// takes the next queued answer, and every call is logged. A call with no
// answer queued is logged as unanswered and gets No, Cancel or nothing (a
// question with Cancel gets Cancel).
#include "app/user_dialogs.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace plk::test {

class ScriptedDialogs : public UserDialogs {
public:
    // Answers, taken in order.
    std::deque<bool> YesNo;
    std::deque<QuestionAnswer> YesNoCancel;
    std::deque<FileDialogAnswer> Files;
    std::deque<std::optional<QColor>> Colors;
    std::deque<int> ModalResults;
    // Modal dialogs worked by the test: each takes the dialog, which is shown
    // but not run, does what a user would and returns the result code. Taken
    // before ModalSteps and ModalResults.
    std::deque<std::function<int(QDialog&)>> ModalActions;
    // What the user does in a modal dialog before it closes with its queued
    // result (ModalResults), one step per dialog shown, in order.
    std::deque<std::function<void(QDialog&)>> ModalSteps;
    // Folder choices; nothing: cancelled.
    std::deque<std::optional<QString>> Folders;
    bool DesktopOpensUrls = true; // what OpenUrl answers

    // What was shown.
    QStringList Log; // "message: ...", "error: ...", "ask: caption | text", ...
    QStringList Messages;
    QStringList Errors;
    std::vector<FileDialogRequest> FileRequests;
    std::vector<QUrl> Urls;
    std::vector<QColor> ColorDialogStarts; // the colour each colour dialog opened with
    QStringList ColorDialogTitles;
    QStringList HelpShown; // "file#topic"

    // Queues an accepted file dialog.
    void AnswerFile(const QString& fileName, int filterIndex = 0);
    void CancelFile();
    bool AllAnswersUsed() const;
    bool AnyUnanswered() const { return Log.filter(QStringLiteral("unanswered")).size() > 0; }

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
};

} // namespace plk::test
