// Export Default/Over/Down Button: one display image to one image file.
#include "main_form.h"
#include "platform/imaging/image_writer.h"
#include "user_dialogs.h"

namespace plk {

void TfrmMain::ExportButton(int state) {
    const std::optional<QString> fileName = buttonSaveDialog_.Execute(dialogs_);
    if (!fileName) return;
    // An extension that names no format writes nothing and says nothing.
    if (!FormatForFileName(*fileName)) return;
    // The button as last drawn: the display image is written as it stands.
    const Status written = SaveImage(*fileName, images_.ForState(state));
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
