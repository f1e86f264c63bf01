// The binding of the option bar controls to the layout records, the change
// handlers and the two redraw routines.
#include "clickable_widgets.h"
#include "color_box.h"
#include "main_form.h"
#include "render/text_lines.h"
#include "spin_edit.h"
#include "user_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStatusBar>

namespace plk {

// The rules (ranges, cuts, trimming, the shared settings kept in Default)
// are the core's; the window only moves values between them and its widgets.
TEditorControls TfrmMain::ShownInControls() const {
    // Only reads the widgets, so it can run at any time, also with drawing off.
    // ExportMultiple1Click uses it to bring a copy of the layouts up to date without touching
    // Layouts.
    TEditorControls s;
    s.FontSizeValue = c_.FontSizeValue->Value();
    s.Text1 = c_.Text1->text();
    s.Text2 = c_.Text2->text();
    s.FontTop = c_.FontTop->Value();
    s.FontLeft = c_.FontLeft->Value();
    s.FontTop2 = c_.FontTop2->Value();
    s.FontLeft2 = c_.FontLeft2->Value();
    s.FontSizeValue2 = c_.FontSizeValue2->Value();
    s.ShapeValue = c_.ShapeValue->currentIndex();
    s.btnWidth = c_.btnWidth->Value();
    s.btnHeight = c_.btnHeight->Value();
    s.RoundedValue = c_.RoundedValue->Value();
    s.TransparentColor = c_.TransparentColor->Selected();
    s.Fill1 = c_.Fill1->Selected();
    s.GradientDirection = c_.GradientDirection->currentIndex();
    s.Fill2 = c_.Fill2->Selected();
    s.UseShadowValue = c_.UseShadowValue->isChecked();
    s.ShadowColor = c_.ShadowColor->Selected();
    s.ShadowOffsetValue = c_.ShadowOffsetValue->Value();
    s.UseOutline = c_.UseOutline->isChecked();
    s.OutlineWidth = c_.OutlineWidth->Value();
    s.OutlineColor = c_.OutlineColor->Selected();
    s.ImageTop = c_.ImageTop->Value(); // the names cross: ImageTop is the "Left:" box
    s.ImageLeft = c_.ImageLeft->Value();
    s.Label26 = c_.Label26->text();
    return s;
}

// The plk:: is needed: inside the class the bare name finds this member first and hides the free
// function.
TButtonLayout TfrmMain::ReadLayoutFromControls(const TButtonLayout& base) {
    return plk::ReadLayoutFromControls(base, ShownInControls(), DefaultLayout());
}

// The controls go into the record of CurrentState, so this must run before CurrentState moves on.
// ButtonSelection stores the state being left first and only then switches.
void TfrmMain::StoreControls() {
    plk::StoreControls(Layouts, CurrentState, ShownInControls());
}

void TfrmMain::WriteLayoutToControls(const TButtonLayout& layout) {
    ShowControls(plk::WriteLayoutToControls(layout, DefaultLayout()));
}

// Leaves CurrentState alone; the caller sets it to the same state, or the next StoreControls would
// write these values into another state's record.
void TfrmMain::WriteStateToControls(int state) {
    ShowControls(StateToControls(Layouts, state));
}

// Callers that refill the controls set RenderingEnabled to false around this. Otherwise a handler
// run by one widget would redraw, and so store a mix of new and old values into Layouts.
void TfrmMain::ShowControls(const TEditorControls& v) {
    // All values are taken before the first widget is set: a handler that
    // stores the controls while they are being set must not change the rest.
    c_.FontSizeValue->SetValue(v.FontSizeValue);
    c_.Text1->setText(v.Text1);
    c_.Text2->setText(v.Text2);
    c_.FontTop->SetValue(v.FontTop);
    c_.FontLeft->SetValue(v.FontLeft);
    c_.FontTop2->SetValue(v.FontTop2);
    c_.FontLeft2->SetValue(v.FontLeft2);
    c_.ShapeValue->setCurrentIndex(v.ShapeValue);
    c_.btnWidth->SetValue(v.btnWidth);
    c_.btnHeight->SetValue(v.btnHeight);
    c_.TransparentColor->SetSelected(v.TransparentColor);
    c_.Fill1->SetSelected(v.Fill1);
    c_.GradientDirection->setCurrentIndex(v.GradientDirection);
    c_.Fill2->SetSelected(v.Fill2);
    c_.UseShadowValue->setChecked(v.UseShadowValue);
    c_.ShadowColor->SetSelected(v.ShadowColor);
    c_.ShadowOffsetValue->SetValue(v.ShadowOffsetValue);
    c_.FontSizeValue2->SetValue(v.FontSizeValue2);
    c_.RoundedValue->SetValue(v.RoundedValue);
    c_.UseOutline->setChecked(v.UseOutline);
    c_.OutlineWidth->SetValue(v.OutlineWidth);
    c_.OutlineColor->SetSelected(v.OutlineColor);
    c_.ImageTop->SetValue(v.ImageTop);
    c_.ImageLeft->SetValue(v.ImageLeft);
    c_.Label26->setText(v.Label26);
}

// Width, height and shape are shared by the three buttons through SharedShape, so a new shape
// redraws them all, not just the current one.
void TfrmMain::ShapeValueClick() {
    LayoutModified = true;
    RenderAllButtons();
    RecordControlChange();
}

// The redraw comes before RecordControlChange because it is the redraw that stores the controls
// into Layouts.
void TfrmMain::ShadowOffsetValueChange() {
    LayoutModified = true;
    RenderCurrentButton();
    RecordControlChange();
}

void TfrmMain::UseShadowValueClick() {
    LayoutModified = true;
    RenderCurrentButton();
    RecordControlChange();
}

void TfrmMain::GradientDirectionChange() {
    LayoutModified = true;
    RenderCurrentButton();
    RecordControlChange();
}

void TfrmMain::ImageTopChange() {
    RenderCurrentButton();
    LayoutModified = true;
    RecordControlChange();
}

// Mixes two sources: size and shape come straight from the widgets, the rounding from the Default
// record. The redraws therefore call StoreControls first, so that the record is up to date when it
// is read here.
TSharedShape TfrmMain::SharedShape() const {
    TSharedShape s;
    s.Width = c_.btnWidth->Value();
    s.Height = c_.btnHeight->Value();
    s.ShapeIndex = c_.ShapeValue->currentIndex();
    s.RoundedValue = Layouts.Default.RoundedValue;
    return s;
}

// The braces fill the fields by position, so the order default, over, down matters.
TButtonPictures TfrmMain::Pictures() const {
    return TButtonPictures{Picture(bstDefault), Picture(bstOver), Picture(bstDown)};
}

void TfrmMain::RenderCurrentButton() {
    // Leaves before StoreControls too: with drawing off, half-filled controls are neither drawn
    // nor written to the record.
    if (!RenderingEnabled) return;
    StoreControls();
    const Status drawn =
        composer_.RenderButton(CurrentState, Layouts, SharedShape(), Pictures(), images_);
    // The second drawing must be done before ShowDisplayImage, since PreviewPixmap works out the
    // transparent corners from images_ and overContrast_ together. Only the first drawing's status
    // is reported.
    if (c_.TransparentCorners1 && c_.TransparentCorners1->isChecked())
        (void)composer_.RenderButton(CurrentState, OverContrastKeys(Layouts), SharedShape(),
                                     Pictures(), overContrast_);
    ShowDisplayImage(CurrentState);
    ShowMissingCharacters();
    if (!drawn) ReportRenderFailure(drawn);
}

void TfrmMain::SmoothEdges1Click(bool checked) {
    Layouts.Extras.SmoothEdges = checked;
    LayoutModified = true;
    RenderAllButtons();
    RecordChange(QStringLiteral("Smooth Edges"));
}

void TfrmMain::ShowSmoothEdges() {
    if (!c_.SmoothEdges1) return;
    // setChecked signals a change of the check mark; blocked here, so that showing the document's
    // value is not taken for a click by the user.
    const QSignalBlocker quiet(c_.SmoothEdges1);
    c_.SmoothEdges1->setChecked(Layouts.Extras.SmoothEdges);
}

void TfrmMain::RenderAllButtons() {
    // Every change of the whole layout (Open, New, Undo, a style) redraws
    // all three buttons: the item follows it here.
    ShowSmoothEdges();
    // Tested only after ShowSmoothEdges, so the menu item follows the layout even while drawing is
    // off.
    if (!RenderingEnabled) return;
    StoreControls();
    const Status drawn = composer_.RenderAll(Layouts, SharedShape(), Pictures(), images_);
    if (c_.TransparentCorners1 && c_.TransparentCorners1->isChecked())
        (void)composer_.RenderAll(OverContrastKeys(Layouts), SharedShape(), Pictures(),
                                  overContrast_);
    // Runs after a failed drawing as well, so the views show what images_ holds before the error
    // is reported.
    for (int state : {bstDefault, bstOver, bstDown})
        ShowDisplayImage(state);
    ShowMissingCharacters();
    if (!drawn) ReportRenderFailure(drawn);
}

// While Transparent Corners is ticked, the redraws keep overContrast_ filled and it is used as it
// is. Unticking empties it, so an export that needs the corners then has to draw the contrast
// buttons here.
TCornerSource TfrmMain::ShownCorners() {
    TCornerSource corners{Layouts, SharedShape(), overContrast_, {}, {}};
    if (!c_.TransparentCorners1->isChecked())
        (void)composer_.RenderAll(OverContrastKeys(Layouts), SharedShape(), Pictures(),
                                  corners.OverContrast);
    return corners;
}

void TfrmMain::ShowMissingCharacters() {
    const std::vector<TMissingCharacters> missing = MissingCharacters(Layouts);
    if (missing.empty()) {
        // Clears the status bar only if the message came from here, so that other messages are not
        // wiped by every redraw.
        if (missingShown_) statusBar()->clearMessage();
        missingShown_ = false;
        return;
    }
    QString text = missing.front().Message;
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    // Only the first message is shown in full; with 4 entries the text ends in " (and 3 more
    // lines)".
    if (missing.size() > 1) text += QStringLiteral(" (and %1 more lines)").arg(missing.size() - 1);
    // Without a timeout the message stays until it is replaced or cleared, which is why
    // missingShown_ has to remember it.
    statusBar()->showMessage(text);
    missingShown_ = true;
}

void TfrmMain::ReportRenderFailure(const Status& status) {
    dialogs_.ShowError(status.message());
}

void TfrmMain::ShowDisplayImage(int state) {
    // Anything other than bstDefault and bstOver falls through to Image3, so callers must pass a
    // valid state.
    ClickableImage* view = state == bstDefault ? c_.Image1
                           : state == bstOver  ? c_.Image2
                                               : c_.Image3;
    view->setPixmap(PreviewPixmap(state));
}

} // namespace plk
