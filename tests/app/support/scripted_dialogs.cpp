/*
 * Stands in for the user: a call takes the front entry of its queue, writes a line to Log and
 * returns at once. Queues are separate for each kind of dialog, so only Log shows the order
 * between kinds. Running out of answers doesn't stop the test; it leaves a line starting with
 * "unanswered", the word AnyUnanswered searches for, so keep it in new fallbacks.
 */
#include "scripted_dialogs.h"

#include <QDialog>

namespace plk::test {

void ScriptedDialogs::AnswerFile(const QString& fileName, int filterIndex) {
    FileDialogAnswer a;
    a.Accepted = true;
    a.FileName = fileName;
    a.FilterIndex = filterIndex;
    Files.push_back(a);
}

void ScriptedDialogs::CancelFile() {
    Files.push_back(FileDialogAnswer{});
}

bool ScriptedDialogs::AllAnswersUsed() const {
    return YesNo.empty() && YesNoCancel.empty() && Files.empty() && Colors.empty() &&
           ModalResults.empty() && ModalActions.empty() && ModalSteps.empty();
}

void ScriptedDialogs::ShowMessage(const QString& text) {
    Log << QStringLiteral("message: ") + text;
    Messages << text;
}

void ScriptedDialogs::ShowError(const QString& text) {
    Log << QStringLiteral("error: ") + text;
    Errors << text;
}

bool ScriptedDialogs::AskYesNo(const QString& caption, const QString& text) {
    if (YesNo.empty()) {
        Log << QStringLiteral("unanswered ask: %1 | %2").arg(caption, text);
        return false;
    }
    const bool yes = YesNo.front();
    YesNo.pop_front();
    // Passing the texts in one arg call fills the places in a single pass, so a "%3" inside the
    // caption or text stays as it is.
    Log << QStringLiteral("ask: %1 | %2 -> %3")
               .arg(caption, text, yes ? QStringLiteral("Yes") : QStringLiteral("No"));
    return yes;
}

QuestionAnswer ScriptedDialogs::AskYesNoCancel(const QString& caption, const QString& text) {
    if (YesNoCancel.empty()) {
        Log << QStringLiteral("unanswered ask: %1 | %2").arg(caption, text);
        return QuestionAnswer::Cancel;
    }
    const QuestionAnswer answer = YesNoCancel.front();
    YesNoCancel.pop_front();
    const char* word = answer == QuestionAnswer::Yes  ? "Yes"
                       : answer == QuestionAnswer::No ? "No"
                                                      : "Cancel";
    Log << QStringLiteral("ask: %1 | %2 -> %3").arg(caption, text, QLatin1String(word));
    return answer;
}

FileDialogAnswer ScriptedDialogs::RunFileDialog(const FileDialogRequest& request) {
    // Recorded before the queue is checked, so unanswered requests can be examined too.
    FileRequests.push_back(request);
    if (Files.empty()) {
        Log << QStringLiteral("unanswered file dialog: ") + request.Caption;
        return {};
    }
    const FileDialogAnswer a = Files.front();
    Files.pop_front();
    Log << QStringLiteral("file dialog: %1 -> %2")
               .arg(request.Caption, a.Accepted ? a.FileName : QStringLiteral("cancel"));
    return a;
}

// An empty entry in Colors is a scripted cancel, an empty queue an unanswered call. Both return
// nullopt; only Log tells them apart.
std::optional<QColor> ScriptedDialogs::PickColor(const QColor& initial, const QString& title) {
    ColorDialogStarts.push_back(initial);
    ColorDialogTitles << title;
    if (Colors.empty()) {
        Log << QStringLiteral("unanswered colour dialog from ") + initial.name();
        return std::nullopt;
    }
    const auto c = Colors.front();
    Colors.pop_front();
    Log << QStringLiteral("colour dialog -> ") + (c ? c->name() : QStringLiteral("cancel"));
    return c;
}

// An action supplies its own result and leaves the other two queues untouched. Otherwise a step,
// if queued, runs first and the result comes from ModalResults: with one step and results 1 and 0,
// the first dialog gets the step and returns 1, the second returns 0.
int ScriptedDialogs::RunModal(QDialog& dialog) {
    if (!ModalActions.empty()) {
        // Taken off the queue before it runs, so an action that opens another modal dialog gets
        // the next entry for it. The inner dialog is then logged before the outer one.
        const auto action = std::move(ModalActions.front());
        ModalActions.pop_front();
        dialog.show();
        const int r = action(dialog);
        Log << QStringLiteral("modal: %1 -> %2").arg(dialog.objectName()).arg(r);
        return r;
    }
    if (!ModalSteps.empty()) {
        const auto step = std::move(ModalSteps.front());
        ModalSteps.pop_front();
        // The step's dialog is not shown here, and a step without a queued result still ends as
        // unanswered and Rejected.
        step(dialog);
    }
    if (ModalResults.empty()) {
        Log << QStringLiteral("unanswered modal: ") + dialog.objectName();
        return QDialog::Rejected;
    }
    const int r = ModalResults.front();
    ModalResults.pop_front();
    Log << QStringLiteral("modal: %1 -> %2").arg(dialog.objectName()).arg(r);
    return r;
}

bool ScriptedDialogs::OpenUrl(const QUrl& url) {
    Log << QStringLiteral("url: ") + url.toString();
    Urls.push_back(url);
    // The same answer for every address; set it to false to play a desktop that can't open one.
    return DesktopOpensUrls;
}

void ScriptedDialogs::ShowHelp(const QString& helpFile, const QString& topic) {
    Log << QStringLiteral("help: %1#%2").arg(helpFile, topic);
    HelpShown << helpFile + QLatin1Char('#') + topic;
}

std::optional<QString> ScriptedDialogs::PickFolder(const QString& caption, const QString& start) {
    if (Folders.empty()) {
        Log << QStringLiteral("unanswered folder: %1 | %2").arg(caption, start);
        return std::nullopt;
    }
    const std::optional<QString> answer = Folders.front();
    Folders.pop_front();
    // The word "cancel" goes only into the log; the caller gets the empty optional.
    Log << QStringLiteral("folder: %1 | %2 -> %3")
               .arg(caption, start, answer.value_or(QStringLiteral("cancel")));
    return answer;
}

} // namespace plk::test
