/*
 * Describes the file dialogs for layouts, pictures and exported buttons. The free functions only
 * fill in a request for the caller to run. ButtonSaveDialog also runs its own and keeps the chosen
 * type and name, which Request offers the next time.
 */
#include "button_save_dialog.h"

#include "file_filter.h"
#include "layout_formats.h"

namespace plk {

FileDialogRequest LayoutOpenRequest(const QString& folder) {
    FileDialogRequest r;
    r.Folder = folder;
    r.Kind = FileDialogKind::Open;
    r.Caption = QStringLiteral("Open Layout");
    r.Filter = kLayoutFormatsFilter;
    r.DefaultExtension = kLayoutFileExtension;
    return r;
}

FileDialogRequest LayoutSaveRequest(const QString& currentFileName, const QString& folder) {
    FileDialogRequest r;
    r.Folder = folder;
    r.Kind = FileDialogKind::Save;
    r.Caption = QStringLiteral("Save Layout As");
    // The chosen entry picks the format of a name typed without extension.
    r.Filter = kLayoutFormatsFilter;
    // Preselects the entry that fits the current file's name, so the dialog opens on that format.
    r.FilterIndex = LayoutFilterIndexFor(currentFileName);
    r.ExtensionFollowsFilter = true;
    r.DefaultExtension = kLayoutFileExtension;
    r.FileName = currentFileName;
    return r;
}

FileDialogRequest PictureOpenRequest() {
    FileDialogRequest r;
    r.Kind = FileDialogKind::Open;
    r.Caption = QStringLiteral("Load Image");
    r.Filter = kPictureOpenFilter;
    return r;
}

FileDialogRequest ButtonSaveDialog::Request() const {
    FileDialogRequest r;
    r.Kind = FileDialogKind::Save;
    r.Caption = QStringLiteral("Export Button");
    r.Filter = kButtonImageFilter;
    r.FilterIndex = filterIndex_;
    r.FileName = fileName_;
    r.DefaultExtension = QStringLiteral(".jpg");
    r.ExtensionFollowsFilter = true;
    return r;
}

// A cancelled dialog or an empty name returns before anything is stored, so the earlier type and
// name survive. The index is clamped to the filter's entries before it is kept, because the next
// Request uses it again. The name is remembered in its completed form, the same one the caller
// gets.
std::optional<QString> ButtonSaveDialog::Execute(UserDialogs& dialogs) {
    const FileDialogRequest request = Request();
    const FileDialogAnswer answer = dialogs.RunFileDialog(request);
    if (!answer.Accepted || answer.FileName.isEmpty()) return std::nullopt;
    filterIndex_ = FileFilter(request.Filter).ClampIndex(answer.FilterIndex);
    fileName_ = CompletedFileName(request, answer);
    return fileName_;
}

} // namespace plk
