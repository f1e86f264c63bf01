// Export Animated: the chosen display images as one looping animation.
#include "anim_export_dialog.h"
#include "main_form.h"
#include "render/scaled_layout.h"

#include <QCheckBox>

namespace plk {

void TfrmMain::ExportAnimated1Click() {
    AnimationChoice choice;
    bool transparent = false, lossy = false;
    int scale = 1;
    {
        TfrmAnimExport dialog(
            dialogs_, [this](const QString& topic) { ShowHelpTopic(topic); }, this);
        if (dialogs_.RunModal(dialog) != QDialog::Accepted) return;
        choice = dialog.Choice();
        transparent = dialog.TransparentBox->isChecked();
        lossy = dialog.WebpLossyBox->isChecked();
        scale = dialog.Scale();
    }
    const FileDialogRequest request = AnimationSaveRequest();
    const FileDialogAnswer answer = dialogs_.RunFileDialog(request);
    if (!answer.Accepted || answer.FileName.isEmpty()) return;
    // The buttons as last drawn: nothing is redrawn for the export, unless
    // larger ones are asked for, which are drawn from the same layouts. Their
    // corners come from the layouts and the shape they were drawn with.
    TDisplayImages scaled;
    if (scale > 1) {
        const Status drawn =
            RenderAllScaled(composer_, Layouts, SharedShape(), Pictures(), scale, scaled);
        if (!drawn) {
            dialogs_.ShowError(drawn.message());
            return;
        }
    }
    const TCornerSource corners = ScaledCornerSource(Layouts, SharedShape(), scale);
    const Status written = ExportAnimatedButtons(
        CompletedFileName(request, answer), scale > 1 ? scaled : images_, choice,
        AnimationFormatForEntry(answer.FilterIndex), transparent ? &corners : nullptr, lossy);
    if (!written) dialogs_.ShowError(written.message());
}

} // namespace plk
