/*
 * Shows styles as rows with a picture of their three button states, and lets the user choose one,
 * change the background or remove a style of their own. AddRow reads each style and fills the list
 * and three vectors in step, so that a row number indexes them all. DrawPictures then renders the
 * readable rows, again after each change of background. The buttons and the Chosen methods go by
 * the current row, and a style that could not be read never counts as chosen.
 */
#include "style_gallery_dialog.h"

#include "render/transparent_corners.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace plk {

namespace {

constexpr int kMargin = 8;   // around the three buttons
constexpr int kSpacing = 12; // between them

} // namespace

// The Default layout gives the shape used for all three states. With a shape of 100 by 30 the
// picture is 3 * 100 + 2 * 12 + 2 * 8 = 340 wide and 30 + 2 * 8 = 46 high, and the buttons start
// at x = 8, 120 and 232.
QPixmap StyleStatesPicture(ButtonComposer& composer, const TLayoutSet& layouts,
                           const TPreviewBackground& background) {
    const TSharedShape shape = SharedShapeOf(layouts.Default);
    TDisplayImages images;
    if (!composer.RenderAll(layouts, shape, {}, images)) return {};
    // A second rendering, with the layouts from OverContrastKeys, goes to the corner source that
    // ButtonOf draws from. Its result is dropped: unlike the first, a failure here does not give
    // up the picture.
    TCornerSource corners{layouts, shape, {}, {}, {}};
    (void)composer.RenderAll(OverContrastKeys(layouts), shape, {}, corners.OverContrast);
    QPixmap picture(3 * shape.Width + 2 * kSpacing + 2 * kMargin, shape.Height + 2 * kMargin);
    QPainter p(&picture);
    p.fillRect(picture.rect(), PreviewBackgroundBrush(background));
    for (int state : {bstDefault, bstOver, bstDown})
        p.drawImage(kMargin + (state - 1) * (shape.Width + kSpacing), kMargin,
                    corners.ButtonOf(images, state));
    return picture;
}

TfrmStyleGallery::TfrmStyleGallery(std::vector<TLayoutStyle> styles, QWidget* parent,
                                   std::vector<TLayoutStyle> userStyles, RemoveStyle remove)
    : QDialog(parent), remove_(std::move(remove)) {
    setObjectName(QStringLiteral("frmStyleGallery"));
    setWindowTitle(QStringLiteral("New from Style"));

    auto* top = new QHBoxLayout;
    auto* hint = new QLabel(QStringLiteral("Default, Mouse Over and Mouse Down of each style:"));
    top->addWidget(hint, 1);
    auto* backgroundLabel = new QLabel(QStringLiteral("&Background:"));
    BackgroundBox = new QComboBox;
    BackgroundBox->setObjectName(QStringLiteral("BackgroundBox"));
    // The items must stay in the order of the PreviewBackground enum, as the index is cast to a
    // kind and back.
    BackgroundBox->addItems({QStringLiteral("Checkerboard"), QStringLiteral("Light"),
                             QStringLiteral("Dark"), QStringLiteral("Colour\u2026")});
    BackgroundBox->setToolTip(QStringLiteral("The page the buttons are shown on"));
    backgroundLabel->setBuddy(BackgroundBox);
    top->addWidget(backgroundLabel);
    top->addWidget(BackgroundBox);

    StyleList = new QListWidget;
    StyleList->setObjectName(QStringLiteral("StyleList"));
    StyleList->setSpacing(2);
    StyleList->setWordWrap(true);
    for (const TLayoutStyle& style : styles)
        AddRow(style, false);
    for (const TLayoutStyle& style : userStyles)
        AddRow(style, true);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Start from Style"));
    RemoveButton = Buttons->addButton(QStringLiteral("&Remove Style"), QDialogButtonBox::ResetRole);
    RemoveButton->setObjectName(QStringLiteral("RemoveButton"));
    RemoveButton->setToolTip(QStringLiteral("Remove this style of your own"));
    connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveChosen(); });

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(StyleList, 1);
    column->addWidget(Buttons);

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click accepts the dialog directly, without the OK button, so it has to check for a
    // usable style itself.
    connect(StyleList, &QListWidget::itemDoubleClicked, this, [this] {
        if (ChosenStyle()) accept();
    });
    connect(StyleList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    // activated comes only from the user, so setCurrentIndex in SetBackground does not call back
    // here. It also comes when the same item is picked again, which lets the user replace one
    // colour with another.
    connect(BackgroundBox, &QComboBox::activated, this,
            [this](int index) { BackgroundChosen(index); });

    // Has to follow the AddRow calls, which supply the layouts, and precede the resize below,
    // which uses the icon width set here.
    DrawPictures();
    for (int row = 0; row < StyleList->count(); ++row)
        if (layouts_[size_t(row)]) {
            StyleList->setCurrentRow(row);
            break;
        }
    UpdateButtons();
    StyleList->setFocus();
    resize(StyleList->iconSize().width() + 480, 600);
}

// Adds one entry to the list and to each vector, also when reading fails: an empty layout keeps
// the later rows aligned. Such a row is disabled and cannot be selected.
void TfrmStyleGallery::AddRow(const TLayoutStyle& style, bool userStyle) {
    Result<TLayoutSet> read = ReadStyle(style);
    QString text = style.Name + QLatin1Char('\n') + style.Description;
    if (userStyle)
        text += style.Description.isEmpty() ? QStringLiteral("Your style")
                                            : QStringLiteral(" (your style)");
    auto* item = new QListWidgetItem(text, StyleList);
    if (read) {
        layouts_.emplace_back(std::move(read).value());
    } else {
        layouts_.emplace_back(std::nullopt);
        item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        item->setToolTip(read.message());
    }
    styles_.push_back(style);
    userStyle_.push_back(userStyle);
}

void TfrmStyleGallery::RemoveChosen() {
    const int row = StyleList->currentRow();
    // remove_ is called last, once the row is known to be a user style, and the row goes only if
    // it answers true.
    if (row < 0 || !userStyle_[size_t(row)] || !remove_ || !remove_(styles_[size_t(row)])) return;
    // takeItem hands over the item, hence the delete. It can also move the current row and so run
    // UpdateButtons while the vectors still hold the removed style; the call after the erases sets
    // the buttons by the final rows.
    delete StyleList->takeItem(row);
    styles_.erase(styles_.begin() + row);
    layouts_.erase(layouts_.begin() + row);
    userStyle_.erase(userStyle_.begin() + row);
    UpdateButtons();
}

// The icon size is the largest width and the largest height found, which may come from different
// rows: 340 by 46 and 300 by 60 give 340 by 60. A layout that was read but cannot be drawn gets an
// empty icon and can still be chosen.
void TfrmStyleGallery::DrawPictures() {
    const TPreviewBackground background = background_;
    QSize largest;
    for (int row = 0; row < StyleList->count(); ++row) {
        if (!layouts_[size_t(row)]) continue;
        const QPixmap picture = StyleStatesPicture(composer_, *layouts_[size_t(row)], background);
        // The buttons keep their colours in the selected row too.
        QIcon icon(picture);
        icon.addPixmap(picture, QIcon::Selected);
        StyleList->item(row)->setIcon(icon);
        largest = largest.expandedTo(picture.size());
    }
    StyleList->setIconSize(largest);
}

void TfrmStyleGallery::SetBackground(const TPreviewBackground& background) {
    background_ = background;
    BackgroundBox->setCurrentIndex(int(background.Kind));
    DrawPictures();
}

// The box already shows the new item when this runs, so a cancelled colour has to set it back.
// Without a PickColour function, "Colour…" acts as cancelled. Choosing another kind drops the
// earlier colour, and the next pick then starts from white.
void TfrmStyleGallery::BackgroundChosen(int index) {
    TPreviewBackground chosen{PreviewBackground(index), {}};
    if (chosen.Kind == PreviewBackground::Colour) {
        const std::optional<QColor> colour =
            PickColour
                ? PickColour(background_.Colour.isValid() ? background_.Colour : QColor(Qt::white))
                : std::nullopt;
        if (!colour) {
            BackgroundBox->setCurrentIndex(int(background_.Kind)); // cancelled: as it was
            return;
        }
        chosen.Colour = *colour;
    }
    SetBackground(chosen);
}

void TfrmStyleGallery::UpdateButtons() {
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(ChosenStyle() != nullptr);
    const int row = StyleList->currentRow();
    RemoveButton->setVisible(bool(remove_));
    RemoveButton->setEnabled(row >= 0 && size_t(row) < userStyle_.size() &&
                             userStyle_[size_t(row)]);
}

// The pointer leads into styles_, so it must not be kept past a removal or the dialog's end.
const TLayoutStyle* TfrmStyleGallery::ChosenStyle() const {
    const int row = StyleList->currentRow();
    if (row < 0 || size_t(row) >= styles_.size() || !layouts_[size_t(row)]) return nullptr;
    return &styles_[size_t(row)];
}

// ChosenStyle has checked the row and that its layout was read, which makes the dereference valid.
const TLayoutSet* TfrmStyleGallery::ChosenLayouts() const {
    return ChosenStyle() ? &*layouts_[size_t(StyleList->currentRow())] : nullptr;
}

} // namespace plk
