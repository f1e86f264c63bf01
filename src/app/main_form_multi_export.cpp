// Export Multiple: the Multiple Export dialog, then the batch with its
// progress window. The batch draws from copies of the layouts, so the open
// document keeps its texts, its state and its unsaved-changes flag.
#include "export/multi_export.h"
#include "main_form.h"
#include "multi_export_dialog.h"
#include "progress_window.h"
#include "user_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <algorithm>
#include <climits>

namespace plk {

void TfrmMain::ExportMultiple1Click() {
    if (lastExportFolder_.isEmpty()) lastExportFolder_ = QDir::currentPath();
    TfrmMultiExport dialog(
        dialogs_, lastExportFolder_, [this](const QString& topic) { ShowHelpTopic(topic); }, this);
    const bool accepted = dialogs_.RunModal(dialog) == QDialog::Accepted;
    // The next export starts in the folder chosen now, even after Cancel.
    if (!dialog.Folder().isEmpty()) lastExportFolder_ = dialog.Folder();

    if (accepted) {
        const TMultiExportSettings settings = dialog.Settings();
        // The lines are cut from the typed text as the batch takes them, so
        // that a long list is not held twice over.
        TCaptionText captions(dialog.Memo1->toPlainText());
        if (const auto problem = SettingsProblem(settings)) {
            dialogs_.ShowError(*problem);
        } else {
            // The layouts as the batch's first state switch stores them.
            TLayoutSet layouts = Layouts;
            plk::StoreControls(layouts, CurrentState, ShownInControls());

            TfrmProgress progress(this);
            QCoreApplication::processEvents();
            progress.Bar->setValue(0);
            progress.Bar->setMaximum(int(std::min<qsizetype>(captions.Count(), INT_MAX)));
            progress.show();
            const TMultiExportOutcome outcome = ExportMultiple(
                layouts, Pictures(), captions, settings,
                [&progress](int position, int) { return progress.Advance(position); });
            progress.hide();
            if (!outcome.Result) dialogs_.ShowError(outcome.Result.message());
        }
    }

    // The controls and the three buttons as the layouts hold them; refilling
    // the controls changes nothing of the document, so the flag stays.
    const bool modified = LayoutModified;
    RenderingEnabled = false;
    WriteStateToControls(CurrentState);
    RenderingEnabled = true;
    RenderAllButtons();
    LayoutModified = modified;
}

} // namespace plk
