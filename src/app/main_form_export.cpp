// Export Default/Over/Down Button: one display image to one image file.
#include "main_form.h"
#include "platform/imaging/image_writer.h"
#include "render/scaled_layout.h"
#include "render/transparent_corners.h"
#include "user_dialogs.h"

#include <QAction>

namespace plk {

int TfrmMain::ExportScale() const {
    return c_.ExportScale3x->isChecked() ? 3 : c_.ExportScale2x->isChecked() ? 2 : 1;
}

void TfrmMain::ExportButton(int state) {
    const std::optional<QString> fileName = buttonSaveDialog_.Execute(dialogs_);
    if (!fileName) return;
    // An extension that names no format writes nothing and says nothing.
    if (!FormatForFileName(*fileName)) return;
    ImageWriteOptions options{c_.TransparentCorners1->isChecked(), c_.LossyWebp1->isChecked()};
    const int scale = ExportScale();
    // The button as last drawn: the display image is written as it stands;
    // a larger button is drawn anew from the layouts the display images show.
    TDisplayImages scaled;
    if (scale > 1) {
        const Status drawn =
            RenderAllScaled(composer_, Layouts, SharedShape(), Pictures(), scale, scaled);
        if (scaled.ForState(state).Empty()) { // another state's failure does not matter here
            dialogs_.ShowError(drawn.message());
            return;
        }
    }
    const TDisplayImages& shown = scale > 1 ? scaled : images_;
    // With transparent corners, from the buttons drawn again over the
    // contrast keys, in the same way as those written.
    std::optional<TCornerSource> corners;
    if (options.Transparency)
        corners = scale > 1
                      ? ScaledCornerSource(composer_, Layouts, SharedShape(), Pictures(), scale)
                      : ShownCorners();
    if (corners) options.Matte = corners->MatteOf(state);
    const QImage button = corners ? corners->ButtonOf(shown, state) : shown.ForState(state).Image();
    const Status written = SaveImage(*fileName, button, options);
    if (!written) dialogs_.ShowError(written.message());
}

void TfrmMain::ExportDefaultButton1Click() {
    ExportButton(bstDefault);
}

void TfrmMain::ExportOverButton1Click() {
    ExportButton(bstOver);
}

void TfrmMain::ExportClickButton1Click() {
    ExportButton(bstDown);
}

} // namespace plk
