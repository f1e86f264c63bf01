// Export Animated: the chosen display images as one looping animation.
#include "anim_export_dialog.h"
#include "main_form.h"
#include "render/scaled_layout.h"

namespace plk {

void TfrmMain::ExportAnimated1Click() {
    AnimationChoice choice;
    int scale = 1;
    {
        TfrmAnimExport dialog(
            dialogs_, [this](const QString& topic) { ShowHelpTopic(topic); }, this);
        if (dialogs_.RunModal(dialog) != QDialog::Accepted) return;
        choice = dialog.Choice();
        scale = dialog.Scale();
    }
    const FileDialogRequest request = AnimationSaveRequest();
    const FileDialogAnswer answer = dialogs_.RunFileDialog(request);
    if (!answer.Accepted || answer.FileName.isEmpty()) return;
    // The buttons as last drawn: nothing is redrawn for the export, unless
    // larger ones are asked for, which are drawn from the same layouts.
    TDisplayImages scaled;
    if (scale > 1) {
        const Status drawn = RenderAllScaled(composer_, Layouts, SharedShape(), Pictures(), scale, scaled);
        if (!drawn) {
            dialogs_.ShowError(drawn.message());
            return;
        }
    }
    const Status written =
        ExportAnimatedButtons(CompletedFileName(request, answer), scale > 1 ? scaled : images_, choice,
                              AnimationFormatForEntry(answer.FilterIndex));
    if (!written) dialogs_.ShowError(written.message());
}

} // namespace plk
