// Export Animated: the chosen display images as one looping animation.
#include "anim_export_dialog.h"
#include "main_form.h"

#include <QCheckBox>

namespace plk {

void TfrmMain::ExportAnimated1Click() {
    AnimationChoice choice;
    bool transparent = false, lossy = false;
    {
        TfrmAnimExport dialog(
            dialogs_, [this](const QString& topic) { ShowHelpTopic(topic); }, this);
        if (dialogs_.RunModal(dialog) != QDialog::Accepted) return;
        choice = dialog.Choice();
        transparent = dialog.TransparentBox->isChecked();
        lossy = dialog.WebpLossyBox->isChecked();
    }
    const FileDialogRequest request = AnimationSaveRequest();
    const FileDialogAnswer answer = dialogs_.RunFileDialog(request);
    if (!answer.Accepted || answer.FileName.isEmpty()) return;
    // The buttons as last drawn: nothing is redrawn for the export; their
    // corners come from the layouts and the shape they were drawn with.
    const TCornerSource corners{Layouts, SharedShape()};
    const Status written =
        ExportAnimatedButtons(CompletedFileName(request, answer), images_, choice,
                              AnimationFormatForEntry(answer.FilterIndex), transparent ? &corners : nullptr,
                              lossy);
    if (!written) dialogs_.ShowError(written.message());
}

} // namespace plk
