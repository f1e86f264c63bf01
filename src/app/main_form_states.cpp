// Switching the state shown, the two views, and copying a layout between states.
#include "clickable_widgets.h"
#include "main_form.h"
#include "state_names.h"
#include "user_dialogs.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBox>

namespace plk {

void TfrmMain::ButtonSelection(QAction* sender) {
    RenderingEnabled = false;
    for (QGroupBox* box : c_.PictureBoxes)
        box->hide();
    StoreControls(); // the state being left
    sender->setChecked(true);
    for (int state : {bstDefault, bstOver, bstDown})
        c_.StateBoxFor(state)->SetSelectedLook(false);

    const int state = c_.DefaultButton1->isChecked() ? bstDefault
                      : c_.OverButton1->isChecked()  ? bstOver
                                                     : bstDown;
    c_.StateBoxFor(state)->SetSelectedLook(true);
    CurrentState = state;
    c_.PictureBoxes[StateSlot(state)]->show();
    if (c_.SingleButtonLayout1->isChecked()) {
        for (int other : {bstDefault, bstOver, bstDown})
            c_.StateBoxFor(other)->setVisible(other == state);
        PlaceStateBoxes();
    }
    WriteStateToControls(CurrentState);
    RenderingEnabled = true;
}

void TfrmMain::ButtonImageSelection(QObject* sender) {
    if (const int state = StateForSenderName(sender->objectName()))
        c_.StateItemFor(state)->trigger();
}

void TfrmMain::GroupBox1Click(QObject* sender) {
    ButtonImageSelection(sender);
}

void TfrmMain::ClickCheckedStateItem() {
    if (c_.DefaultButton1->isChecked())
        c_.DefaultButton1->trigger();
    else if (c_.OverButton1->isChecked())
        c_.OverButton1->trigger();
    else
        c_.DownButton1->trigger();
}

void TfrmMain::ShowDefaultBoxSelected() {
    c_.GroupBox1->SetSelectedLook(true);
}

void TfrmMain::ViewLayout(QAction* sender) {
    sender->setChecked(true);
    ApplyButtonView();
    ClickCheckedStateItem(); // shows the selected state's box in the single view
}

void TfrmMain::ApplyButtonView() {
    if (c_.SingleButtonLayout1->isChecked()) {
        c_.GroupBox1->hide();
        c_.GroupBox2->hide();
    } else {
        for (int state : {bstDefault, bstOver, bstDown})
            c_.StateBoxFor(state)->show();
    }
    PlaceStateBoxes();
}

void TfrmMain::Panel1Resize() {
    PlaceStateBoxes();
}

void TfrmMain::PlaceStateBoxes() {
    const QRect all = c_.Panel1->rect();
    if (c_.SingleButtonLayout1->isChecked()) {
        // Every box fills the panel; only the selected one is visible.
        for (int state : {bstDefault, bstOver, bstDown})
            c_.StateBoxFor(state)->setGeometry(all);
        return;
    }
    const int third = all.height() / 3;
    c_.GroupBox1->setGeometry(0, 0, all.width(), third);
    c_.GroupBox2->setGeometry(0, all.height() - third, all.width(), third);
    c_.GroupBox3->setGeometry(0, third, all.width(), all.height() - 2 * third);
}

void TfrmMain::OptionBarSelect(QAction* sender) {
    sender->setChecked(true);
    ApplyOptionBarSide();
}

void TfrmMain::ApplyOptionBarSide() {
    // The cast relies on BuildWindow giving the central widget a QHBoxLayout. With the bar taken
    // out first, the panel is alone in the row, so index 0 is left of it and 1 is right.
    auto* row = static_cast<QHBoxLayout*>(centralWidget()->layout());
    row->removeWidget(c_.OptionBar);
    row->insertWidget(c_.OptionBarLeft1->isChecked() ? 0 : 1, c_.OptionBar);
}

void TfrmMain::CopyDefaultLayout1Click(QAction* sender) {
    RenderingEnabled = false;
    const int target = CurrentState;
    const int source = sender == c_.CopyDefaultLayout1 ? bstDefault
                       : sender == c_.CopyOverLayout1  ? bstOver
                                                       : bstDown;
    if (source == target) {
        dialogs_.ShowMessage(QStringLiteral("Unable to copy a layout onto itself."));
    } else {
        Layouts.ForState(target) = Layouts.ForState(source); // all 1260 bytes
        // and what only a document keeps of its lines: texts, font files
        Layouts.Extras.ForState(target) = Layouts.Extras.ForState(source);
        // The picture goes with its file name, so the button shows what the
        // copied record names and what reopening the saved file would show.
        SetPicture(target, pictures_[StateSlot(source)]);
        LayoutModified = true;
    }
    WriteStateToControls(CurrentState);
    RenderingEnabled = true;
    RenderAllButtons();
    RecordChange(QStringLiteral("Copy Layout"));
}

} // namespace plk
