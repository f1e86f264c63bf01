// Undo and redo: the Edit menu's first two items and the history they walk.
#include "color_box.h"
#include "main_form.h"
#include "spin_edit.h"
#include "state_names.h"
#include "window_shortcuts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <utility>

namespace plk {

void TfrmMain::BuildUndoItems(QMenu* edit) {
    c_.Undo1 = edit->addAction(QStringLiteral("&Undo"));
    c_.Undo1->setObjectName(QStringLiteral("Undo1"));
    c_.Undo1->setShortcut(QKeySequence::Undo);
    c_.Redo1 = edit->addAction(QStringLiteral("&Redo"));
    c_.Redo1->setObjectName(QStringLiteral("Redo1"));
    c_.Redo1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    edit->addSeparator();
    connect(c_.Undo1, &QAction::triggered, this, &TfrmMain::Undo1Click);
    connect(c_.Redo1, &QAction::triggered, this, &TfrmMain::Redo1Click);
    // From anywhere in the window, the text and number boxes included.
    KeepShortcutsForTheWindow(this, {c_.Undo1, c_.Redo1});
    UpdateUndoItems();
}

// Takes a snapshot from the stored records, not from the controls, so edits still only in the
// controls are absent from it. An id of 0 leaves a null picture pointer; any other id requires
// pictures_ to hold a bitmap in that slot.
DocumentState TfrmMain::CurrentDocument() const {
    DocumentState state;
    state.Layouts = Layouts;
    state.PictureIds = pictureIds_;
    state.ShownState = CurrentState;
    const DocumentState& present = history_.Present();
    for (size_t i = 0; i < pictures_.size(); ++i) {
        // A picture the history already holds is shared, not copied again.
        if (pictureIds_[i] == 0) continue;
        // Ids are compared slot by slot. With ids 5, 7, 0 now and 5, 0, 0 in the history's present
        // state, slot 0 shares its bitmap, slot 1 gets a new copy and slot 2 stays null.
        state.Pictures[i] = pictureIds_[i] == present.PictureIds[i]
                                ? present.Pictures[i]
                                : std::make_shared<const TBitmap>(*pictures_[i]);
    }
    return state;
}

// While a group is open, as in ConfigureTextLine, single changes are dropped here and the caller
// records one step once the depth is back to 0.
void TfrmMain::RecordChange(const QString& what, const QObject* mergeKey) {
    // Filling the controls from a record changes nothing of the document.
    if (!RenderingEnabled || changeGroupDepth_ > 0) return;
    if (history_.Record(CurrentDocument(), what, mergeKey)) UpdateUndoItems();
}

void TfrmMain::RecordControlChange() {
    const QObject* control = sender();
    // Turning one spin box or typing in one text box is one step.
    const bool merges =
        qobject_cast<const SpinEdit*>(control) || qobject_cast<const QLineEdit*>(control);
    RecordChange(ControlName(control), merges ? control : nullptr);
}

void TfrmMain::ResetHistory() {
    history_.Reset(CurrentDocument());
    UpdateUndoItems();
}

void TfrmMain::MarkHistorySaved() {
    // Save stores the controls first; a change not yet recorded is a step.
    RecordChange(QStringLiteral("Change"));
    // Comes after the record, so that the saved mark falls on the state that holds the last
    // change.
    history_.MarkSaved();
    UpdateUndoItems();
}

void TfrmMain::Undo1Click() {
    if (history_.CanUndo()) ApplyDocument(history_.Undo());
}

void TfrmMain::Redo1Click() {
    if (history_.CanRedo()) ApplyDocument(history_.Redo());
}

void TfrmMain::ApplyDocument(const DocumentState& state) {
    // Back to the state the change was made in; leaving the one shown stores
    // its controls, so this comes before the records are put back.
    if (state.ShownState != 0 && state.ShownState != CurrentState)
        c_.StateItemFor(state.ShownState)->trigger();
    RenderingEnabled = false;
    Layouts = state.Layouts;
    for (int s : {bstDefault, bstOver, bstDown}) {
        const auto& picture = state.Pictures[StateSlot(s)];
        SetPicture(s, picture ? std::optional<TBitmap>(*picture) : std::nullopt);
    }
    pictureIds_ = state.PictureIds;
    WriteStateToControls(CurrentState);
    RenderingEnabled = true;
    RenderAllButtons();
    LayoutModified = !history_.AtSaved();
    UpdateUndoItems();
}

// Does nothing until BuildUndoItems has made the items. With a step called Width the item reads
// "&Undo Width"; with nothing to undo it is disabled and reads "&Undo".
void TfrmMain::UpdateUndoItems() {
    if (!c_.Undo1) return;
    const auto item = [](QAction* a, const QString& verb, const QString& what, bool can) {
        a->setEnabled(can);
        a->setText(can && !what.isEmpty() ? verb + QLatin1Char(' ') + what : verb);
    };
    item(c_.Undo1, QStringLiteral("&Undo"), history_.UndoName(), history_.CanUndo());
    item(c_.Redo1, QStringLiteral("&Redo"), history_.RedoName(), history_.CanRedo());
}

// Finds the control by its address, in a table built on each call from the pointers now in c_. The
// names end up in the Undo and Redo items.
QString TfrmMain::ControlName(const QObject* control) const {
    const std::pair<const QObject*, const char*> names[] = {
        {c_.ShapeValue, "Shape"},
        {c_.btnWidth, "Width"},
        {c_.btnHeight, "Height"},
        {c_.TransparentColor, "Transparent Colour"},
        {c_.RoundedValue, "Rounding"},
        {c_.Fill1, "Fill Colour"},
        {c_.GradientDirection, "Gradient"},
        {c_.Fill2, "Second Fill Colour"},
        {c_.UseShadowValue, "Shadow"},
        {c_.ShadowOffsetValue, "Shadow Offset"},
        {c_.ShadowColor, "Shadow Colour"},
        {c_.UseOutline, "Outline"},
        {c_.OutlineColor, "Outline Colour"},
        {c_.OutlineWidth, "Outline Width"},
        {c_.Text1, "Text"},
        {c_.FontTop, "Text Top"},
        {c_.FontLeft, "Text Left"},
        {c_.FontSizeValue, "Font Size"},
        {c_.Text2, "Second Text"},
        {c_.FontTop2, "Second Text Top"},
        {c_.FontLeft2, "Second Text Left"},
        {c_.FontSizeValue2, "Second Font Size"},
        {c_.ImageLeft, "Picture Top"},
        {c_.ImageTop, "Picture Left"},
    };
    for (const auto& [object, name] : names)
        if (object == control) return QString::fromLatin1(name);
    return QStringLiteral("Change");
}

} // namespace plk
