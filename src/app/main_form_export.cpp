// Export Default/Over/Down Button: one display image to one image file.
#include "main_form.h"
#include "platform/imaging/image_writer.h"
#include "render/transparent_corners.h"
#include "user_dialogs.h"

#include <QAction>

namespace plk {

void TfrmMain::ExportButton(int state) {
    const std::optional<QString> fileName = buttonSaveDialog_.Execute(dialogs_);
    if (!fileName) return;
    // An extension that names no format writes nothing and says nothing.
    if (!FormatForFileName(*fileName)) return;
    const ImageWriteOptions options{c_.TransparentCorners1->isChecked(), c_.LossyWebp1->isChecked()};
    // The button as last drawn: the display image is written as it stands,
    // or with its corners made transparent by the shape it was drawn with.
    const QImage button = options.Transparency
                              ? TCornerSource{Layouts, SharedShape()}.ButtonOf(images_, state)
                              : images_.ForState(state).Image();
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
