/*
 * Gathers the options of a batch export in a dialog and lets OK through only when they can be
 * used. The constructor makes the controls, lays them out and connects them; the change handlers
 * then only enable or disable controls and leave their checks alone. Settings and Captions read
 * the controls afresh at each call, so no second copy of the choices has to be kept in step. On
 * OK, done runs FormCloseQuery, which goes through settings, captions, warning and folder in that
 * order, and the first refusal keeps the dialog open.
 */
#include "multi_export_dialog.h"

#include "app_constants.h"
#include "export/caption_lines.h"
#include "gif_matte_box.h"
#include "scale_items.h"
#include "user_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace plk {

namespace {

// Hands the widget back with its own type, so one expression can create it, name it and assign it
// to a member.
template <class W> W* Named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

// The widgets made here belong to their Qt parents, so the members are plain pointers that nobody
// deletes by hand. The dialogs object is kept by reference and must outlive this one. Qt's default
// Tab order follows the order of creation, not the place in the layouts, so moving a block below
// also moves its Tab stops.
TfrmMultiExport::TfrmMultiExport(UserDialogs& dialogs, const QString& startFolder,
                                 std::function<void(const QString&)> showHelp, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), dialogs_(dialogs),
      showHelp_(std::move(showHelp)) {
    setObjectName(QStringLiteral("frmMultiExport"));
    setWindowTitle(QStringLiteral("Multiple Export"));

    GroupBox1 = Named(new QGroupBox(QStringLiteral("Button &Captions"), this), "GroupBox1");
    Label4 = Named(
        new QLabel(QStringLiteral("To separate the second text option please include {} after the "
                                  "first text. IE: Buy{}Now"),
                   GroupBox1),
        "Label4");
    Label4->setWordWrap(true);
    Memo1 = Named(new QPlainTextEdit(GroupBox1), "Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the next box, as everywhere; Ctrl+Tab types the tab
    // that comes before a caption's link (eventFilter).
    Memo1->setTabChangesFocus(true);
    // The filter sees Memo1's key events before the edit itself does, which is what lets
    // eventFilter take Ctrl+Tab.
    Memo1->installEventFilter(this);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMinimumSize(260, 200);
    LinkHint = Named(new QLabel(QStringLiteral("A link and a title may follow after tabs: "
                                               "Caption<Tab>link<Tab>title (Ctrl+Tab types a "
                                               "tab)"),
                                GroupBox1),
                     "LinkHint");
    LinkHint->setWordWrap(true);
    LinkHint->setToolTip(QStringLiteral("Home{}page<Tab>/index.html<Tab>Start page: the buttons "
                                        "show Home and page, the page links them to /index.html "
                                        "with the title Start page. Without a link they go to "
                                        "your_link_here.html."));
    auto* captions = new QVBoxLayout(GroupBox1);
    captions->addWidget(Label4);
    captions->addWidget(Memo1, 1);
    captions->addWidget(LinkHint);

    Label3 = Named(new QLabel(QStringLiteral("Button File Name &Prefix:"), this), "Label3");
    Edit1 = Named(new QLineEdit(QStringLiteral("PL"), this), "Edit1");
    Label1 = Named(new QLabel(QStringLiteral("Export &Image Type:"), this), "Label1");
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    // Row k of the box is entry k of kExportImageTypes. ComboBox1Change looks the format up by
    // row, so sorting the box or adding a row here alone would pair a text with the wrong format.
    for (const TExportImageType& t : kExportImageTypes)
        ComboBox1->addItem(QLatin1String(t.Text));
    ComboBox1->setCurrentIndex(0);
    Label2 = Named(new QLabel(QStringLiteral("Export &Type:"), this), "Label2");
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    // The handlers take row 0 as the choice without a page, so the buttons-only text has to stay
    // first.
    for (const char* t : kExportTypeTexts)
        ComboBox2->addItem(QLatin1String(t));
    ComboBox2->setCurrentIndex(0);
    Label3->setBuddy(Edit1);
    Label1->setBuddy(ComboBox1);
    Label2->setBuddy(ComboBox2);

    GroupBox2 = Named(new QGroupBox(QStringLiteral("Export &Folder"), this), "GroupBox2");
    // Shown with the platform's separators; Folder() turns them back into forward slashes for the
    // rest of the code.
    FolderEdit =
        Named(new QLineEdit(QDir::toNativeSeparators(startFolder), GroupBox2), "FolderEdit");
    BrowseButton =
        Named(new QPushButton(QStringLiteral("&Browse\u2026"), GroupBox2), "BrowseButton");
    auto* folder = new QHBoxLayout(GroupBox2);
    folder->addWidget(FolderEdit, 1);
    folder->addWidget(BrowseButton);

    CheckBox1 = Named(new QCheckBox(QStringLiteral("Export With &Javascript"), this), "CheckBox1");
    RadioButton1 =
        Named(new QRadioButton(QStringLiteral("Export Mouse &Over"), this), "RadioButton1");
    RadioButton2 = Named(new QRadioButton(QStringLiteral("Export Mouse Over and &Down"), this),
                         "RadioButton2");
    // The group is exclusive, and the second button starts out checked, so one of the two states
    // is chosen even while both buttons are disabled.
    radios_ = new QButtonGroup(this);
    radios_->addButton(RadioButton1);
    radios_->addButton(RadioButton2);
    RadioButton2->setChecked(true);

    CssPageBox =
        Named(new QCheckBox(QStringLiteral("C&SS Page (HTML5, No Script)"), this), "CssPageBox");
    CssPageBox->setToolTip(
        QStringLiteral("A page whose buttons change on hover and press through style rules"));
    LanguageLabel = Named(new QLabel(QStringLiteral("Page Lang&uage:"), this), "LanguageLabel");
    LanguageEdit = Named(new QLineEdit(this), "LanguageEdit");
    LanguageEdit->setPlaceholderText(QStringLiteral("none"));
    LanguageEdit->setToolTip(QStringLiteral(
        "The CSS page's language, as a tag such as en, de-CH, ar or zh-Hant (empty: none "
        "declared); "
        "Arabic, Hebrew, Persian, Urdu and other right-to-left languages also turn the page "
        "right to left"));
    LanguageLabel->setBuddy(LanguageEdit);
    SpriteBox =
        Named(new QCheckBox(QStringLiteral("Sprit&es (One Image per Button)"), this), "SpriteBox");
    SpriteBox->setToolTip(QStringLiteral(
        "Each button's three states in one image, PREFIXsprite0 and so on: one download a "
        "button"));
    FragmentBox = Named(new QCheckBox(QStringLiteral("St&yle Sheet and Snippet for a Site"), this),
                        "FragmentBox");
    FragmentBox->setToolTip(
        QStringLiteral("PREFIX.css and PREFIX-snippet.html to paste into a site instead of a "
                       "page: no inline style or script, for a strict Content-Security-Policy"));
    ScaleLabel = Named(new QLabel(QStringLiteral("Image Sc&ale:"), this), "ScaleLabel");
    ScaleBox = Named(new QComboBox(this), "ScaleBox");
    // Settings takes the row plus 1 as the scale, so the texts must run 1x, 2x, 3x without a gap.
    ScaleBox->addItems(ScaleItemTexts());
    ScaleBox->setToolTip(QStringLiteral(
        "Also write every button at this many times its size, named with @2x or @3x"));
    ScaleLabel->setBuddy(ScaleBox);
    TransparentBox =
        Named(new QCheckBox(QStringLiteral("T&ransparent Corners"), this), "TransparentBox");
    TransparentBox->setToolTip(
        QStringLiteral("The background around each button's shape is written "
                       "transparent (PNG, WebP, Targa, TIFF and GIF)"));
    WebpLossyBox =
        Named(new QCheckBox(QStringLiteral("&Lossy WebP (near-lossless)"), this), "WebpLossyBox");
    WebpLossyBox->setToolTip(
        QStringLiteral("Smaller WebP files: colours within 24 levels, lossless where that is not "
                       "smaller; without it WebP is lossless"));

    CurrentLabel = Named(new QLabel(QStringLiteral("Current Pa&ge Button:"), this), "CurrentLabel");
    CurrentBox = Named(new QSpinBox(this), "CurrentBox");
    // The special text stands in for the lowest value, so 0 reads as None and real buttons count
    // from 1. The upper end is not tied to the caption list, which may still change;
    // CaptionsProblem compares the two on OK.
    CurrentBox->setRange(0, 999999);
    CurrentBox->setSpecialValueText(QStringLiteral("None"));
    CurrentBox->setToolTip(QStringLiteral(
        "The button of the page itself, counted from 1: shown with its Mouse Down image "
        "(written for it) and marked as the current page; only with an HTML page"));
    CurrentLabel->setBuddy(CurrentBox);
    NamesLabel = Named(new QLabel(QStringLiteral("Image File &Names:"), this), "NamesLabel");
    NamesBox = Named(new QComboBox(this), "NamesBox");
    // Settings tests for row 1 to choose caption names, so these two texts must keep their order.
    NamesBox->addItems({QStringLiteral("Numbered (PLdefault0.png)"),
                        QStringLiteral("From Captions (home-default.png)")});
    NamesBox->setToolTip(QStringLiteral(
        "From captions: lower case letters, digits and hyphens, numbered when two captions "
        "give the same name; the prefix then names the page only"));
    NamesLabel->setBuddy(NamesBox);
    const GifMatteControls matte = MakeGifMatteControls(dialogs, this);
    MatteLabel = matte.Label;
    MatteBox = matte.Box;

    Button3 = Named(new QPushButton(QStringLiteral("&Help"), this), "Button3");
    Button2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "Button2");
    Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
    // Enter in a line edit presses this button; in Memo1 it starts a new line instead.
    Button1->setDefault(true);

    // Made without a parent: top takes it over in addLayout, and the dialog's own layout takes top
    // in turn.
    auto* options = new QGridLayout;
    options->addWidget(Label3, 0, 0);
    options->addWidget(Edit1, 1, 0);
    options->addWidget(Label1, 2, 0);
    options->addWidget(ComboBox1, 3, 0);
    options->addWidget(Label2, 4, 0);
    options->addWidget(ComboBox2, 5, 0);
    options->addWidget(GroupBox2, 6, 0);
    options->addWidget(CheckBox1, 7, 0);
    options->addWidget(RadioButton1, 8, 0);
    options->addWidget(RadioButton2, 9, 0);
    options->addWidget(CssPageBox, 10, 0);
    auto* language = new QHBoxLayout;
    language->addWidget(LanguageLabel);
    language->addWidget(LanguageEdit, 1);
    options->addLayout(language, 11, 0);
    options->addWidget(SpriteBox, 12, 0);
    options->addWidget(FragmentBox, 13, 0);
    options->addWidget(ScaleLabel, 14, 0);
    options->addWidget(ScaleBox, 15, 0);
    options->addWidget(TransparentBox, 16, 0);
    options->addWidget(WebpLossyBox, 17, 0);
    auto* matteRow = new QHBoxLayout;
    matteRow->addWidget(MatteLabel);
    matteRow->addWidget(MatteBox, 1);
    options->addLayout(matteRow, 18, 0);
    options->addWidget(CurrentLabel, 19, 0);
    options->addWidget(CurrentBox, 20, 0);
    options->addWidget(NamesLabel, 21, 0);
    options->addWidget(NamesBox, 22, 0);
    // Row 23 holds nothing and takes the spare height, so rows 0 to 22 stay together at the top
    // when the caption side is taller.
    options->setRowStretch(23, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(GroupBox1, 1);
    top->addLayout(options);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // Keeps the dialog at the size its layout asks for: the user cannot resize it, and it follows
    // when a control's size hint changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only after the boxes are filled, so filling them runs no handler on controls that
    // do not exist yet. The check boxes use clicked, which setChecked does not emit: code that
    // sets a check must call the handler itself to bring the enabled states along.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmMultiExport::ComboBox1Change);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TfrmMultiExport::ComboBox2Change);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmMultiExport::CheckBox1Click);
    connect(CssPageBox, &QCheckBox::clicked, this, &TfrmMultiExport::CssPageClick);
    connect(Button3, &QPushButton::clicked, this, &TfrmMultiExport::BitBtn3Click);
    connect(BrowseButton, &QPushButton::clicked, this, &TfrmMultiExport::BrowseClick);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    // No handler has run so far, so both are called once to fit the enabled states to the starting
    // rows.
    ComboBox1Change();
    ComboBox2Change(); // FormCreate: with "Buttons Only" the script controls start disabled
}

// The row is -1 when nothing is selected, so the bounds are tested before the cast to size_t,
// which would turn -1 into a huge index. A check made earlier stays when the box is disabled, and
// Settings still passes it on.
void TfrmMultiExport::ComboBox1Change() {
    const int type = ComboBox1->currentIndex();
    WebpLossyBox->setEnabled(type >= 0 && type < int(kExportImageTypes.size()) &&
                             kExportImageTypes[size_t(type)].Format == ImageFormat::Webp);
}

// Fits the page options to the export type without losing a choice. With the script box checked,
// going to row 0 disables it and both radio buttons; going back to row 1 enables all three again
// with the same checks. If the CSS page is checked, the return to row 1 leaves them disabled.
void TfrmMultiExport::ComboBox2Change() {
    CssPageBox->setEnabled(ComboBox2->currentIndex() != 0);
    CssChoicesEnable();
    if (ComboBox2->currentIndex() == 0) {
        CheckBox1->setEnabled(false);
        RadioButton1->setEnabled(false);
        RadioButton2->setEnabled(false);
        return;
    }
    if (CssPageBox->isChecked()) return; // the script controls rest
    CheckBox1->setEnabled(true);
    // When the script box is unchecked, the radio buttons are already disabled by whichever
    // handler ran before, so nothing is left to do for them.
    if (CheckBox1->isChecked()) {
        RadioButton1->setEnabled(true);
        RadioButton2->setEnabled(true);
    }
}

// Needs no look at the export type or the CSS page: a user can click this box only while it is
// enabled, which the other handlers allow only with a page and without the CSS page.
void TfrmMultiExport::CheckBox1Click() {
    RadioButton1->setEnabled(CheckBox1->isChecked());
    RadioButton2->setEnabled(CheckBox1->isChecked());
}

// Both conditions are needed because the check outlives the export type: with the CSS page still
// checked and row 0 chosen, the two boxes must be disabled. ComboBox2Change and CssPageClick both
// call this, as either can change the answer.
void TfrmMultiExport::CssChoicesEnable() {
    const bool css = CssPageBox->isChecked() && ComboBox2->currentIndex() != 0;
    SpriteBox->setEnabled(css);
    FragmentBox->setEnabled(css);
}

// The box takes clicks only while a page type is chosen, so row 0 is not considered for the script
// controls. Unchecking gives the script box back, and the radio buttons only if that box is
// checked, which is the state ComboBox2Change would reach too.
void TfrmMultiExport::CssPageClick() {
    CssChoicesEnable();
    const bool css = CssPageBox->isChecked();
    CheckBox1->setEnabled(!css);
    RadioButton1->setEnabled(!css && CheckBox1->isChecked());
    RadioButton2->setEnabled(!css && CheckBox1->isChecked());
}

void TfrmMultiExport::BitBtn3Click() {
    // Calling an empty std::function throws, so without a help function the button does nothing.
    if (showHelp_) showHelp_(kHelpTopicExport);
}

void TfrmMultiExport::BrowseClick() {
    // The picker gets the folder as typed so far. When it returns no value the edit keeps its
    // text; a picked folder is checked on OK just like a typed one.
    if (const auto chosen = dialogs_.PickFolder(QStringLiteral("Export Folder"), Folder()))
        FolderEdit->setText(QDir::toNativeSeparators(*chosen));
}

bool TfrmMultiExport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers are compared as a whole, so Ctrl together with Shift or Alt is not taken.
        // Returning true stops the key here, so that Memo1 does not act on it as well.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            Memo1->insertPlainText(QStringLiteral("\t"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gives the first problem found, lines before the current button, or nothing. Without a page the
// captions' links and the current button go unused, so the list is not examined at all.
std::optional<QString> TfrmMultiExport::CaptionsProblem() const {
    const TMultiExportSettings s = Settings();
    if (s.Table == TExportTable::None) return std::nullopt;
    const QStringList lines = Captions();
    for (qsizetype k = 0; k < lines.size(); ++k)
        if (const auto problem = CaptionLineProblem(lines[k], k)) return problem;
    // Current counts from 1: with 4 lines, 4 is the last button and 5 is refused. The 0 of None
    // passes even when the list is empty.
    if (s.Current > lines.size())
        return QStringLiteral("The current page button %1 is beyond the %2 caption lines.")
            .arg(s.Current)
            .arg(lines.size());
    return std::nullopt;
}

// The steps before FolderIsReady only read and ask; that one may create a folder, so it comes
// last. Each refusal returns at once, so the user gets one message at a time. A problem ends the
// attempt, while a warning can be overruled with Yes.
bool TfrmMultiExport::FormCloseQuery() {
    if (const auto problem = SettingsProblem(Settings())) {
        dialogs_.ShowError(*problem);
        return false;
    }
    if (const auto problem = CaptionsProblem()) {
        dialogs_.ShowError(*problem);
        return false;
    }
    // Asked before the folder, so that No leaves everything as it was.
    if (const auto warning = SettingsWarning(Settings());
        warning && !dialogs_.AskYesNo(QStringLiteral("Multiple Export"),
                                      *warning + QStringLiteral(" Export anyway?")))
        return false;
    return FolderIsReady();
}

bool TfrmMultiExport::FolderIsReady() {
    const QString folder = Folder();
    const QString shown = QDir::toNativeSeparators(folder);
    // Trimmed for this test only: a name of nothing but blanks counts as empty, while other names
    // are used exactly as typed.
    if (folder.trimmed().isEmpty()) {
        dialogs_.ShowError(QStringLiteral("Choose the folder the buttons are saved in."));
        return false;
    }
    const QFileInfo info(folder);
    // Must come before the exists test, since a folder exists too and would otherwise be reported
    // as a file.
    if (info.isDir()) return true;
    if (info.exists()) {
        dialogs_.ShowError(QStringLiteral("\"%1\" is a file, not a folder.").arg(shown));
        return false;
    }
    if (!dialogs_.AskYesNo(
            QStringLiteral("Multiple Export"),
            QStringLiteral("The folder \"%1\" does not exist. Do you want to create it?")
                .arg(shown)))
        return false;
    // Creates missing parent folders as well, and also succeeds if the folder has appeared since
    // the question was asked.
    if (!QDir().mkpath(folder)) {
        dialogs_.ShowError(QStringLiteral("Cannot create folder %1").arg(shown));
        return false;
    }
    return true;
}

// OK, Cancel and Esc arrive here; so does the close box, through reject().
// Only OK is checked: Cancel always closes.
void TfrmMultiExport::done(int result) {
    // Returning without QDialog::done leaves the dialog open with its contents. The result is
    // tested first, so Cancel runs no check and can never create a folder.
    if (result == QDialog::Accepted && !FormCloseQuery()) return;
    QDialog::done(result);
}

QString TfrmMultiExport::Folder() const {
    return QDir::fromNativeSeparators(FolderEdit->text());
}

TMultiExportSettings TfrmMultiExport::Settings() const {
    // Disabled controls keep their checked states, and the batch reads them.
    TMultiExportSettings s = SettingsFromDialog(
        Folder(), Edit1->text(), ComboBox1->currentIndex(), ComboBox2->currentIndex(),
        CheckBox1->isChecked(), RadioButton1->isChecked(), RadioButton2->isChecked());
    // The CSS page counts only where a page is written.
    if (CssPageBox->isChecked() && s.Table != TExportTable::None) {
        ChooseCssPage(s);
        s.Sprite = SpriteBox->isChecked();
        s.Fragment = FragmentBox->isChecked();
    }
    // Taken whatever the page, so that a language given for no CSS page is
    // pointed out rather than dropped.
    s.Language = LanguageEdit->text().trimmed();
    // Rows count from 0, so row 0 gives scale 1 and row 2 gives scale 3.
    s.Scale = ScaleBox->currentIndex() + 1;
    s.TransparentCorners = TransparentBox->isChecked();
    s.WebpLossy = WebpLossyBox->isChecked();
    // The current button counts only where a page is written.
    if (s.Table != TExportTable::None) s.Current = CurrentBox->value();
    // Anything but row 1, including no selection, falls back to numbered names.
    s.Names = NamesBox->currentIndex() == 1 ? TFileNames::Caption : TFileNames::Number;
    s.Matte = ChosenMatte(*MatteBox);
    return s;
}

// The current button's number counts along this list, so CaptionsProblem measures it against the
// same lines.
QStringList TfrmMultiExport::Captions() const {
    return CaptionLines(Memo1->toPlainText());
}

} // namespace plk
