// The binding of the option bar controls to the layout records, the change
// handlers and the two redraw routines.
#include "clickable_widgets.h"
#include "color_box.h"
#include "main_form.h"
#include "model/control_ranges.h"
#include "spin_edit.h"
#include "text_rules.h"
#include "user_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace plk {

TButtonLayout TfrmMain::ReadLayoutFromControls(const TButtonLayout& base) {
    TButtonLayout r = base;
    TButtonLayout& shared = DefaultLayout(); // shape, size and rounding live in Default
    r.Text1Effect.FontSize = c_.FontSizeValue->Value();
    r.Text1 = CutText(c_.Text1->text(), ranges::kTextLength);
    r.Text2 = CutText(TrimBlanks(c_.Text2->text()), ranges::kTextLength);
    r.Text1Top = c_.FontTop->Value();
    r.Text1Left = c_.FontLeft->Value();
    r.Text2Top = c_.FontTop2->Value();
    r.Text2Left = c_.FontLeft2->Value();
    r.Shape = shared.Shape = c_.ShapeValue->currentIndex();
    r.Width = shared.Width = c_.btnWidth->Value();
    r.Height = shared.Height = c_.btnHeight->Value();
    r.TransparentColor = c_.TransparentColor->Selected();
    r.BackgroundColor = c_.Fill1->Selected();
    r.GradientType = c_.GradientDirection->currentIndex();
    r.GradientColor = c_.Fill2->Selected();
    r.UseShadow = c_.UseShadowValue->isChecked();
    r.ShadowColor = c_.ShadowColor->Selected();
    r.ShadowOffset = c_.ShadowOffsetValue->Value();
    r.Text2Effect.FontSize = c_.FontSizeValue2->Value();
    r.RoundedValue = shared.RoundedValue = c_.RoundedValue->Value();
    r.UseOutline = c_.UseOutline->isChecked();
    r.OutlineWidth = c_.OutlineWidth->Value();
    r.OutlineColor = c_.OutlineColor->Selected();
    r.ImageX = c_.ImageTop->Value(); // the names cross: ImageTop is the "Left:" box
    r.ImageY = c_.ImageLeft->Value();
    r.ImageFile = CutText(c_.Label26->text(), ranges::kFileNameLength);
    return r;
}

void TfrmMain::WriteLayoutToControls(const TButtonLayout& layout) {
    // A copy: a handler that stores the controls while they are being set must
    // not change the values still to come.
    const TButtonLayout l = layout;
    c_.FontSizeValue->SetValue(l.Text1Effect.FontSize);
    c_.Text1->setText(l.Text1.ToQString());
    c_.Text2->setText(TrimBlanks(l.Text2.ToQString()));
    c_.FontTop->SetValue(l.Text1Top);
    c_.FontLeft->SetValue(l.Text1Left);
    c_.FontTop2->SetValue(l.Text2Top);
    c_.FontLeft2->SetValue(l.Text2Left);
    // The shared settings always show Default's values, as they are now.
    c_.ShapeValue->setCurrentIndex(DefaultLayout().Shape);
    c_.btnWidth->SetValue(DefaultLayout().Width);
    c_.btnHeight->SetValue(DefaultLayout().Height);
    c_.TransparentColor->SetSelected(l.TransparentColor);
    c_.Fill1->SetSelected(l.BackgroundColor);
    c_.GradientDirection->setCurrentIndex(l.GradientType);
    c_.Fill2->SetSelected(l.GradientColor);
    c_.UseShadowValue->setChecked(l.UseShadow);
    c_.ShadowColor->SetSelected(l.ShadowColor);
    c_.ShadowOffsetValue->SetValue(l.ShadowOffset);
    c_.FontSizeValue2->SetValue(l.Text2Effect.FontSize);
    c_.RoundedValue->SetValue(DefaultLayout().RoundedValue);
    c_.UseOutline->setChecked(l.UseOutline);
    c_.OutlineWidth->SetValue(l.OutlineWidth);
    c_.OutlineColor->SetSelected(l.OutlineColor);
    c_.ImageTop->SetValue(l.ImageX);
    c_.ImageLeft->SetValue(l.ImageY);
    c_.Label26->setText(l.ImageFile.ToQString());
}

void TfrmMain::ShapeValueClick() {
    LayoutModified = true;
    RenderAllButtons();
}

void TfrmMain::ShadowOffsetValueChange() {
    LayoutModified = true;
    RenderCurrentButton();
}

void TfrmMain::UseShadowValueClick() {
    LayoutModified = true;
    RenderCurrentButton();
}

void TfrmMain::GradientDirectionChange() {
    LayoutModified = true;
    RenderCurrentButton();
}

void TfrmMain::ImageTopChange() {
    RenderCurrentButton();
    LayoutModified = true;
}

TSharedShape TfrmMain::SharedShape() const {
    TSharedShape s;
    s.Width = c_.btnWidth->Value();
    s.Height = c_.btnHeight->Value();
    s.ShapeIndex = c_.ShapeValue->currentIndex();
    s.RoundedValue = Layouts.Default.RoundedValue;
    return s;
}

TButtonPictures TfrmMain::Pictures() const {
    return TButtonPictures{Picture(bstDefault), Picture(bstOver), Picture(bstDown)};
}

void TfrmMain::RenderCurrentButton() {
    if (!RenderingEnabled) return;
    CurrentLayout() = ReadLayoutFromControls(CurrentLayout());
    const Status drawn = composer_.RenderButton(CurrentState, Layouts, SharedShape(), Pictures(), images_);
    ShowDisplayImage(CurrentState);
    if (!drawn) ReportRenderFailure(drawn);
}

void TfrmMain::RenderAllButtons() {
    if (!RenderingEnabled) return;
    CurrentLayout() = ReadLayoutFromControls(CurrentLayout());
    const Status drawn = composer_.RenderAll(Layouts, SharedShape(), Pictures(), images_);
    for (int state : {bstDefault, bstOver, bstDown}) ShowDisplayImage(state);
    if (!drawn) ReportRenderFailure(drawn);
}

void TfrmMain::ReportRenderFailure(const Status& status) {
    dialogs_.ShowError(status.message());
}

void TfrmMain::ShowDisplayImage(int state) {
    ClickableImage* view = state == bstDefault ? c_.Image1 : state == bstOver ? c_.Image2 : c_.Image3;
    view->setPixmap(QPixmap::fromImage(images_.ForState(state).Image()));
}

} // namespace plk
