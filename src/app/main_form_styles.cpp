// New from Style: a new untitled layout from one of the styles.
#include "main_form.h"
#include "style_gallery_dialog.h"
#include "user_dialogs.h"

namespace plk {

void TfrmMain::NewFromStyle1Click() {
    // The styles are read first: when they cannot be, the layout stays and
    // nothing is asked.
    const Result<std::vector<TLayoutStyle>> styles = ReadStyleIndex(options_.StylesFolder);
    if (!styles) {
        dialogs_.ShowError(styles.message());
        return;
    }
    TfrmStyleGallery gallery(*styles, this);
    if (dialogs_.RunModal(gallery) != QDialog::Accepted || !gallery.ChosenLayouts()) return;
    // Asked once a style is chosen: a gallery closed without one asks nothing.
    if (!SavePromptAllowsGoingOn()) return;
    StartDocumentFrom(*gallery.ChosenLayouts());
}

} // namespace plk
