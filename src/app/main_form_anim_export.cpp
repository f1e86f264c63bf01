// Export Animated: the chosen display images as one looping animation.
#include "anim_export_dialog.h"
#include "main_form.h"

namespace plk {

void TfrmMain::ExportAnimated1Click() {
    AnimationChoice choice;
    {
        TfrmAnimExport dialog(
            dialogs_, [this](const QString& topic) { ShowHelpTopic(topic); }, this);
        if (dialogs_.RunModal(dialog) != QDialog::Accepted) return;
        choice = dialog.Choice();
    }
    const FileDialogRequest request = AnimationSaveRequest();
    const FileDialogAnswer answer = dialogs_.RunFileDialog(request);
    if (!answer.Accepted || answer.FileName.isEmpty()) return;
    // The buttons as last drawn: nothing is redrawn for the export.
    const Status written =
        ExportAnimatedButtons(CompletedFileName(request, answer), images_, choice,
                              AnimationFormatForEntry(answer.FilterIndex));
    if (!written) dialogs_.ShowError(written.message());
}

} // namespace plk
