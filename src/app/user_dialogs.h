#pragma once
// Every question, notice, file dialog and modal window of the editor goes
// through this one interface, so tests can answer them without a person.
#include <QColor>
#include <QString>
#include <optional>

class QDialog;
class QUrl;

namespace plk {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind Kind = FileDialogKind::Open;
    QString Caption;
    QString Filter;           // classic form, "Description|*.a;*.b|..."
    int FilterIndex = 0;      // entry selected when the dialog opens
    QString FileName;         // name offered in the name box
    QString Folder;           // where the dialog opens when FileName names no folder
    QString DefaultExtension; // "PL4"; added to a name typed without extension
    // The extension follows the chosen file type: choosing another entry
    // replaces the typed name's extension by the entry's first one, and a
    // name without extension gets that one instead of DefaultExtension.
    bool ExtensionFollowsFilter = false;
    // A save dialog asks before the chosen name replaces an existing file:
    // a name offered again (the export used last) is one Enter away from
    // overwriting what it names.
    bool AskBeforeReplacing = true;
};

struct FileDialogAnswer {
    bool Accepted = false;
    QString FileName;    // as confirmed in the dialog
    int FilterIndex = 0; // entry selected when the dialog closed
};

// The name the command works on: the confirmed name with the extension the
// dialog adds to a name typed without one.
QString CompletedFileName(const FileDialogRequest& request, const FileDialogAnswer& answer);

// The answers of a question with Yes, No and Cancel.
enum class QuestionAnswer { Yes, No, Cancel };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A notice with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // A command failed; `text` says why.
    virtual void ShowError(const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& caption, const QString& text) = 0;
    // A question with Yes, No and Cancel; Esc and the close box answer Cancel.
    virtual QuestionAnswer AskYesNoCancel(const QString& caption, const QString& text) = 0;
    virtual FileDialogAnswer RunFileDialog(const FileDialogRequest& request) = 0;
    // The colour dialog, `title` naming the colour it sets; nothing when
    // cancelled.
    virtual std::optional<QColor> PickColor(const QColor& initial, const QString& title) = 0;
    // Shows a dialog modally; its result code (QDialog::Accepted, Rejected).
    virtual int RunModal(QDialog& dialog) = 0;
    // Hands an address (web page, mailto:) to the desktop; false when no
    // program took it.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Shows a topic of a help file that has been checked to hold it.
    virtual void ShowHelp(const QString& helpFile, const QString& topic) = 0;
    // A folder chooser starting in `start`; nothing when cancelled.
    virtual std::optional<QString> PickFolder(const QString& caption, const QString& start) = 0;
};

} // namespace plk
