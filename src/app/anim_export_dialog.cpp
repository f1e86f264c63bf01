/*
 * Asks which button states become frames, how long each is shown and how the result is drawn and
 * written. The constructor builds the controls with their starting values, and Choice and Scale
 * read them back as they stand. Closing passes through done, which lets OK succeed only when
 * FormCloseQuery agrees. Two free functions serve the save dialog: one describes it, the other
 * turns its chosen entry back into a format.
 */
#include "anim_export_dialog.h"

#include "app_constants.h"
#include "gif_matte_box.h"
#include "scale_items.h"
#include "spin_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plk {

FileDialogRequest AnimationSaveRequest() {
    FileDialogRequest r;
    r.Kind = FileDialogKind::Save;
    r.Caption = QStringLiteral("Save Animated Button");
    r.Filter = kAnimationFilter;
    r.DefaultExtension = QStringLiteral("gif");
    // Picking WebP turns "anim.gif" into "anim.webp" in the name box.
    r.ExtensionFollowsFilter = true;
    r.AskBeforeReplacing = true;
    return r;
}

// Entries count from 0 in the order of kAnimationFilter: 0 is GIF, 1 is WebP. Any other index, a
// negative one included, falls back to GIF. Reordering the filter text means changing
// kAnimationFilterWebP with it.
AnimationFormat AnimationFormatForEntry(int filterIndex) {
    return filterIndex == kAnimationFilterWebP ? AnimationFormat::WebP : AnimationFormat::Gif;
}

// `dialogs` is kept by reference and must outlive the dialog. `showHelp` may be empty; the Help
// button then does nothing.
TfrmAnimExport::TfrmAnimExport(UserDialogs& dialogs, std::function<void(const QString&)> showHelp,
                               QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), showHelp_(std::move(showHelp)) {
    setObjectName(QStringLiteral("frmAnimExport"));
    setWindowTitle(QStringLiteral("Export Animation"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    GroupBox1 = new QGroupBox(QStringLiteral("Buttons to add to animation"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(QStringLiteral("D&elay in seconds"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(Label1, 0, 1);
    const QString captions[] = {QStringLiteral("&Default Button"), QStringLiteral("&Over Button"),
                                QStringLiteral("Do&wn Button")};
    // These arrays hold the addresses of the public fields, so the loop can fill them. Row 0
    // creates CheckBox1 and SpinEdit1 and puts them in grid row 1, because grid row 0 holds the
    // heading.
    QCheckBox** boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3};
    SpinEdit** spins[] = {&SpinEdit1, &SpinEdit2, &SpinEdit3};
    for (int row = 0; row < 3; ++row) {
        auto* box = new QCheckBox(captions[row], GroupBox1);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(row + 1));
        box->setChecked(true);
        auto* spin = new SpinEdit(kMinFrameSeconds, kMaxFrameSeconds, GroupBox1);
        spin->setObjectName(QStringLiteral("SpinEdit%1").arg(row + 1));
        spin->SetValue(kDefaultFrameSeconds);
        grid->addWidget(box, row + 1, 0);
        grid->addWidget(spin, row + 1, 1);
        *boxes[row] = box;
        *spins[row] = spin;
    }
    // This has to follow the loop, which creates SpinEdit1. The buddy makes Alt+E, from the "&e"
    // in the label, move to the first delay.
    Label1->setBuddy(SpinEdit1);

    TransparentBox = new QCheckBox(QStringLiteral("&Transparent Corners"), this);
    TransparentBox->setObjectName(QStringLiteral("TransparentBox"));
    TransparentBox->setToolTip(
        QStringLiteral("The background around each button's shape is written transparent"));
    WebpLossyBox = new QCheckBox(QStringLiteral("&Lossy WebP (near-lossless)"), this);
    WebpLossyBox->setObjectName(QStringLiteral("WebpLossyBox"));
    WebpLossyBox->setToolTip(
        QStringLiteral("Smaller animated WebP files: colours within 24 levels, "
                       "lossless where that is not smaller; without it WebP is "
                       "lossless"));
    const GifMatteControls matte = MakeGifMatteControls(dialogs, this);
    MatteLabel = matte.Label;
    MatteBox = matte.Box;
    ScaleLabel = new QLabel(QStringLiteral("&Scale:"), this);
    ScaleLabel->setObjectName(QStringLiteral("ScaleLabel"));
    ScaleBox = new QComboBox(this);
    ScaleBox->setObjectName(QStringLiteral("ScaleBox"));
    // Scale takes its number from the position in this list, so the texts must stay in the order
    // 1x, 2x, 3x. Filling an empty combo box selects its first item, so the dialog starts at 1x.
    ScaleBox->addItems(ScaleItemTexts());
    ScaleBox->setToolTip(QStringLiteral("Draw the frames at this many times the button's size"));
    ScaleLabel->setBuddy(ScaleBox);

    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    Button1 = button(QStringLiteral("Button1"), QStringLiteral("OK"));
    Button2 = button(QStringLiteral("Button2"), QStringLiteral("Cancel"));
    Button3 = button(QStringLiteral("Button3"), QStringLiteral("&Help"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TfrmAnimExport::Button3Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    auto* scale = new QHBoxLayout;
    scale->addWidget(ScaleLabel);
    scale->addWidget(ScaleBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(scale);
    layout->addWidget(TransparentBox);
    auto* matteRow = new QHBoxLayout;
    matteRow->addWidget(MatteLabel);
    matteRow->addWidget(MatteBox, 1);
    layout->addLayout(matteRow);
    layout->addWidget(WebpLossyBox);
    layout->addLayout(buttons);
    // Taken after every row is in the layout, since the hint counts only what has been added.
    setFixedSize(sizeHint()); // a fixed dialog border
}

// Frame i pairs the check box and spin edit of the same row: 0 is Default, 1 Over, 2 Down. An
// unchecked state keeps its place and its seconds, so readers must look at the flag and not at the
// position alone.
AnimationChoice TfrmAnimExport::Choice() const {
    AnimationChoice c;
    const QCheckBox* boxes[] = {CheckBox1, CheckBox2, CheckBox3};
    const SpinEdit* spins[] = {SpinEdit1, SpinEdit2, SpinEdit3};
    for (size_t i = 0; i < 3; ++i)
        c.Frames[i] = {boxes[i]->isChecked(), spins[i]->Value()};
    return c;
}

// The list index counts from 0, so the second item, index 1, gives scale 2.
int TfrmAnimExport::Scale() const {
    return ScaleBox->currentIndex() + 1;
}

// With only Default checked the count is 1: the message appears and the answer is false. With
// Default and Down it is 2 and the dialog may close. The check has a visible effect, so call it
// only for a real attempt to accept.
bool TfrmAnimExport::FormCloseQuery() {
    if (Choice().CheckedCount() >= kMinAnimationFrames) return true;
    dialogs_.ShowMessage(TooFewFramesMessage());
    return false;
}

void TfrmAnimExport::Button3Click() {
    if (showHelp_) showHelp_(kHelpTopicAnimButton);
}

// OK, Cancel and Esc arrive here; so does the close box, through reject().
// Only OK needs two frames: every other way out leaves without exporting.
void TfrmAnimExport::done(int result) {
    // Returning without QDialog::done keeps the dialog open with its settings, so the user can
    // check another state and press OK again.
    if (result == QDialog::Accepted && !FormCloseQuery()) return;
    QDialog::done(result);
}

} // namespace plk
