// Export Animated: the chosen display images as one looping animation.
#include "anim_export_dialog.h"
#include "gif_matte_box.h"
#include "main_form.h"
#include "render/scaled_layout.h"

#include <QCheckBox>

namespace plk {

void TfrmMain::ExportAnimated1Click() {
    AnimationChoice choice;
    bool transparent = false, lossy = false;
    std::optional<QRgb> matte;
    int scale = 1;
    {
        TfrmAnimExport dialog(
            dialogs_, [this](const QString& topic) { ShowHelpTopic(topic); }, this);
        if (dialogs_.RunModal(dialog) != QDialog::Accepted) return;
        choice = dialog.Choice();
        transparent = dialog.TransparentBox->isChecked();
        lossy = dialog.WebpLossyBox->isChecked();
        matte = ChosenMatte(*dialog.MatteBox);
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
    std::optional<TCornerSource> corners;
    if (transparent)
        corners = scale > 1
                      ? ScaledCornerSource(composer_, Layouts, SharedShape(), Pictures(), scale)
                      : ShownCorners();
    if (corners) corners->Matte = matte;
    const Status written = ExportAnimatedButtons(
        CompletedFileName(request, answer), scale > 1 ? scaled : images_, choice,
        AnimationFormatForEntry(answer.FilterIndex), corners ? &*corners : nullptr, lossy);
    if (!written) dialogs_.ShowError(written.message());
}

} // namespace plk
