/*
 * Edits the text effect of one line, its text, texture and font file, with a live preview.
 * LoadSettings keeps the given settings in base_ and spreads them over the controls; a change by
 * the user then reaches FontColorChange, which gathers the controls through StoredSettings,
 * applies the result to the preview fonts and draws the text anew. The texture name lives beside
 * the controls in textureFile_, the font file inside the font list. The caller reads the outcome
 * through StoredSettings, TextureFile, FontFile and ButtonText.
 */
#include "font_settings_form.h"

#include "line_text_validator.h"
#include "unstorable_path.h"
#include "wheel_guard.h"

#include "color_box.h"
#include "font_name_box.h"
#include "group_bar_keys.h"
#include "option_page.h"
#include "platform/imaging/picture_reader.h"
#include "render/text_lines.h"
#include "spin_edit.h"
#include "text3d/text_engine.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRawFont>
#include <QScrollArea>
#include <QToolBox>
#include <QVBoxLayout>

namespace plk {

namespace {

constexpr int kGroupBarWidth = 230;
// The least size of the dialog, not its final one: the constructor grows it to the size hint where
// that is larger.
constexpr QSize kClientSize{515, 319};
constexpr QSize kTextureViewSize{200, 100};

// The position in `items` is the value the dialog works with: ShownInControls reads the index and
// ShowInControls sets it. A reordered list would need the conversion between settings and controls
// changed with it.
QComboBox* MakeList(const QStringList& items, const QString& name, const QString& hint) {
    auto* list = Named(new QComboBox, name, hint);
    list->addItems(items);
    return list;
}

} // namespace

FileDialogRequest TextureOpenRequest() {
    FileDialogRequest r;
    r.Kind = FileDialogKind::Open;
    r.Caption = QStringLiteral("Open");
    r.Filter = kTextureOpenFilter;
    r.DefaultExtension = QStringLiteral("bmp");
    return r;
}

// The four patterns form one filter entry, and the default extension is that of the first. Each
// call makes a new request, so FontFileClick can extend the caption of its own copy.
FileDialogRequest FontFileOpenRequest() {
    FileDialogRequest r;
    r.Kind = FileDialogKind::Open;
    r.Caption = QStringLiteral("Font File");
    r.Filter = QStringLiteral("Font Files (*.ttf;*.otf;*.woff;*.woff2)|*.ttf;*.otf;*.woff;*.woff2");
    r.DefaultExtension = QStringLiteral("ttf");
    return r;
}

TfrmFontSettings::TfrmFontSettings(UserDialogs& dialogs, TextEngine& engine,
                                   std::function<void()> showHelp, QWidget* owner)
    : QDialog(owner), dialogs_(dialogs), engine_(engine), showHelp_(std::move(showHelp)) {
    setObjectName(QStringLiteral("frmFontSettings"));
    setWindowTitle(QStringLiteral("Text Settings"));
    BuildWindow();
    // Comes after BuildWindow, since the controls have to exist; the values they take on while
    // being built therefore cause no redraw.
    ConnectHandlers();
    // A fixed dialog: the designed size, or what the desktop's font needs
    // to show the longest page without scrolling.
    setFixedSize(sizeHint().expandedTo(kClientSize));
}

TfrmFontSettings::~TfrmFontSettings() = default;

// The text shows up in this title, in the captions of both file dialogs and, through the context
// set in BuildGroupBar, in the titles of the colour dialogs. Those read it when they open, so a
// later call affects the next one.
void TfrmFontSettings::SetEditedLine(const QString& stateAndLine) {
    editedLine_ = stateAndLine;
    setWindowTitle(QStringLiteral("Text Settings \u2013 ") + stateAndLine);
}

void TfrmFontSettings::BuildWindow() {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(6);
    row->addWidget(BuildGroupBar());
    row->addWidget(BuildPreviewSide(), 1);
}

// Builds the four option pages and stores their controls in c_, which the other methods read. The
// height sum and the colour box loop search the bar's children, so they have to come after the
// pages.
QWidget* TfrmFontSettings::BuildGroupBar() {
    auto* bar = Named(new QToolBox, QStringLiteral("GroupBar"));
    bar->setFixedWidth(kGroupBarWidth);
    bar->setFrameShape(QFrame::StyledPanel);
    c_.GroupBar = bar;

    QWidget* general = nullptr; // the longest page sets the dialog's height
    {
        OptionPage page;
        c_.FontColor = Named(new ColorBox(dialogs_), QStringLiteral("FontColor"),
                             QStringLiteral("Select Font Color"));
        page.Row(QStringLiteral("Font &Color:"), c_.FontColor);
        c_.FontName =
            Named(new FontNameBox, QStringLiteral("FontName"), QStringLiteral("Select Font Name"));
        page.WideRow(QStringLiteral("Font &Name:"), c_.FontName);
        c_.FontSize = MakeSpin(ranges::EffectFontSize, QStringLiteral("FontSize"),
                               QStringLiteral("Select Font Size"));
        page.Row(QStringLiteral("Font &Size:"), c_.FontSize);
        c_.Bold = Named(new QCheckBox(QStringLiteral("&Bold")), QStringLiteral("Bold"),
                        QStringLiteral("Bold Font"));
        c_.Italic = Named(new QCheckBox(QStringLiteral("&Italic")), QStringLiteral("Italic"),
                          QStringLiteral("Italic Font"));
        page.SideBySide({c_.Bold, c_.Italic});
        c_.CharacterMargin = MakeSpin(ranges::CharacterMargin, QStringLiteral("CharacterMargin"),
                                      QStringLiteral("Change Character Margin"));
        page.Row(QStringLiteral("Character &Margin:"), c_.CharacterMargin);
        c_.BorderColor = Named(new ColorBox(dialogs_), QStringLiteral("BorderColor"),
                               QStringLiteral("Change Border Color"));
        page.Row(QStringLiteral("Bo&rder Color:"), c_.BorderColor);
        c_.BorderHeight = MakeSpin(ranges::BorderHeight, QStringLiteral("BorderHeight"),
                                   QStringLiteral("Change Border Height"));
        page.Row(QStringLiteral("Bor&der Height:"), c_.BorderHeight);
        c_.Altitude = MakeSpin(ranges::Altitude, QStringLiteral("Altitude"),
                               QStringLiteral("Change Font Altitude"));
        page.Row(QStringLiteral("&Altitude:"), c_.Altitude);
        c_.Site = MakeList(
            {QStringLiteral("Flying"), QStringLiteral("Lowered"), QStringLiteral("Raised")},
            QStringLiteral("Site"), QStringLiteral("Change Style"));
        page.Row(QStringLiteral("St&yle:"), c_.Site);
        // Kept for the height sum below, which casts it to QScrollArea without a check: Finish()
        // has to return a scroll area with its content widget set.
        general = page.Finish();
        bar->addItem(general, QStringLiteral("General"));
    }
    {
        OptionPage page;
        c_.UseGradient = Named(new QCheckBox(QStringLiteral("&Use Gradient")),
                               QStringLiteral("UseGradient"), QStringLiteral("Use Gradient"));
        page.Row({}, c_.UseGradient);
        c_.GradientColor1 = Named(new ColorBox(dialogs_), QStringLiteral("GradientColor1"),
                                  QStringLiteral("Change Gradient Start Color"));
        page.Row(QStringLiteral("&Color 1:"), c_.GradientColor1);
        c_.GradientColor2 = Named(new ColorBox(dialogs_), QStringLiteral("GradientColor2"),
                                  QStringLiteral("Change Gradient End Color"));
        page.Row(QStringLiteral("C&olor 2:"), c_.GradientColor2);
        c_.GradientStyle =
            MakeList({QStringLiteral("Horizontal"), QStringLiteral("Vertical")},
                     QStringLiteral("GradientStyle"), QStringLiteral("Change Gradient Type"));
        page.Row(QStringLiteral("Gradient &Kind:"), c_.GradientStyle);
        bar->addItem(page.Finish(), QStringLiteral("Gradient"));
    }
    {
        OptionPage page;
        c_.ShadowStyle =
            MakeList({QStringLiteral("None"), QStringLiteral("Sharp"), QStringLiteral("Diffuse")},
                     QStringLiteral("ShadowStyle"), QStringLiteral("Change Shadow Style"));
        page.Row(QStringLiteral("Shadow &Style:"), c_.ShadowStyle);
        c_.ShadowDarkness = MakeSpin(ranges::ShadowDarkness, QStringLiteral("ShadowDarkness"),
                                     QStringLiteral("Change Shadow Darkness"));
        page.Row(QStringLiteral("Shadow &Darkness:"), c_.ShadowDarkness);
        c_.ViewDirection = MakeSpin(ranges::ViewDirection, QStringLiteral("ViewDirection"),
                                    QStringLiteral("Change Shadow Direction"));
        page.Row(QStringLiteral("&View Direction:"), c_.ViewDirection);
        bar->addItem(page.Finish(), QStringLiteral("Shadow"));
    }
    {
        OptionPage page;
        c_.Button1 = Named(new QPushButton(QStringLiteral("&Load Image")),
                           QStringLiteral("Button1"), QStringLiteral("Load New Image"));
        c_.Button2 = Named(new QPushButton(QStringLiteral("&Clear Image")),
                           QStringLiteral("Button2"), QStringLiteral("Clear Current Image"));
        page.SideBySide({c_.Button1, c_.Button2});
        c_.Label16 = MakeFileNameLabel(QStringLiteral("Label16"), kGroupBarWidth - 24);
        // A path may have few places to break; SetTextureFile adds them after the folder
        // separators.
        c_.Label16->setWordWrap(true);
        page.Row({}, c_.Label16);
        c_.Image2 = Named(new QLabel, QStringLiteral("Image2"));
        c_.Image2->setFixedSize(kTextureViewSize);
        c_.Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        page.Row({}, c_.Image2);
        bar->addItem(page.Finish(), QStringLiteral("Font Image Background"));
    }

    // Room for every page's tab and the General page without a scroll bar.
    auto* content = static_cast<QScrollArea*>(general)->widget();
    // Only direct child buttons are counted, which in a QToolBox are the page tabs and not the
    // buttons inside the pages. A content height of 260, four tabs of 26 and a frame of 1 give 260
    // + 104 + 2 + 4 = 370.
    int tabs = 0;
    for (QWidget* w : bar->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        tabs += w->sizeHint().height();
    bar->setMinimumHeight(content->sizeHint().height() + tabs + 2 * bar->frameWidth() + 4);
    GuardWheelEdits(bar);
    MakeGroupBarKeyboardReachable(bar, this);
    // The lambda reads editedLine_ each time it is asked, so the line may be set after
    // construction. The boxes belong to the dialog whose pointer they hold.
    for (ColorBox* box : bar->findChildren<ColorBox*>())
        box->SetDialogContext([this] { return editedLine_; });
    return bar;
}

QWidget* TfrmFontSettings::BuildPreviewSide() {
    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);

    auto* previewBox =
        Named(new QGroupBox(QStringLiteral("Text Preview")), QStringLiteral("GroupBox1"));
    auto* previewLayout = new QVBoxLayout(previewBox);
    c_.Image1 = Named(new QLabel, QStringLiteral("Image1"));
    c_.Image1->setFixedSize(kPreviewSize);
    previewLayout->addWidget(c_.Image1, 0, Qt::AlignCenter);
    column->addWidget(previewBox);

    auto* textBox = Named(new QGroupBox, QStringLiteral("GroupBox2"));
    auto* textRow = new QHBoxLayout(textBox);
    c_.Edit1 = Named(new QLineEdit, QStringLiteral("Edit1"));
    c_.Edit1->setValidator(new LineTextValidator(c_.Edit1));
    auto* label = new QLabel(QStringLiteral("Button &Text:"));
    label->setBuddy(c_.Edit1);
    textRow->addWidget(label);
    textRow->addWidget(c_.Edit1, 1);
    column->addWidget(textBox);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    c_.Button3 = Named(new QPushButton(QStringLiteral("&Help")), QStringLiteral("Button3"));
    c_.Button4 = Named(new QPushButton(QStringLiteral("Cancel")), QStringLiteral("Button4"));
    c_.Button5 = Named(new QPushButton(QStringLiteral("OK")), QStringLiteral("Button5"));
    c_.Button5->setDefault(true);
    for (QPushButton* b : {c_.Button3, c_.Button4, c_.Button5})
        buttons->addWidget(b);
    column->addLayout(buttons);
    return side;
}

void TfrmFontSettings::ConnectHandlers() {
    // The controls that make up the settings, and the text, all end in the same slot, which
    // rereads them; the signals' arguments are dropped. A new control needs a connection here and
    // a line in both ShownInControls and ShowInControls.
    for (ColorBox* b : {c_.FontColor, c_.BorderColor, c_.GradientColor1, c_.GradientColor2})
        connect(b, &ColorBox::ColorChanged, this, &TfrmFontSettings::FontColorChange);
    for (SpinEdit* s : {c_.FontSize, c_.CharacterMargin, c_.BorderHeight, c_.Altitude,
                        c_.ShadowDarkness, c_.ViewDirection})
        connect(s, &SpinEdit::Changed, this, &TfrmFontSettings::FontColorChange);
    for (QCheckBox* b : {c_.Bold, c_.Italic, c_.UseGradient})
        connect(b, &QCheckBox::toggled, this, &TfrmFontSettings::FontColorChange);
    // The cast gives the braced list one element type, which the loop needs. FontNameBox connected
    // its own handler in its constructor, and Qt calls slots in connection order, so SelectedName
    // and FontFile are up to date when the preview reads them.
    for (QComboBox* l :
         {static_cast<QComboBox*>(c_.FontName), c_.Site, c_.GradientStyle, c_.ShadowStyle})
        connect(l, &QComboBox::currentIndexChanged, this, &TfrmFontSettings::FontColorChange);
    connect(c_.Edit1, &QLineEdit::textChanged, this, &TfrmFontSettings::FontColorChange);
    connect(c_.FontName, &FontNameBox::FontFileRequested, this, &TfrmFontSettings::FontFileClick);

    connect(c_.Button1, &QPushButton::clicked, this, &TfrmFontSettings::Button1Click);
    connect(c_.Button2, &QPushButton::clicked, this, &TfrmFontSettings::Button2Click);
    connect(c_.Button3, &QPushButton::clicked, this, &TfrmFontSettings::BitBtn3Click);
    connect(c_.Button4, &QPushButton::clicked, this, &QDialog::reject);
    connect(c_.Button5, &QPushButton::clicked, this, &QDialog::accept);
}

TEffectControls TfrmFontSettings::ShownInControls() const {
    TEffectControls v;
    v.FontColor = c_.FontColor->Selected();
    // While a font file is chosen this is still a family, the one chosen before the file; the file
    // itself goes through FontFile().
    v.FontName = c_.FontName->SelectedName();
    v.FontSize = c_.FontSize->Value();
    v.Bold = c_.Bold->isChecked();
    v.Italic = c_.Italic->isChecked();
    v.CharacterMargin = c_.CharacterMargin->Value();
    v.BorderColor = c_.BorderColor->Selected();
    v.BorderHeight = c_.BorderHeight->Value();
    v.Altitude = c_.Altitude->Value();
    v.Site = c_.Site->currentIndex();
    v.UseGradient = c_.UseGradient->isChecked();
    v.GradientColor1 = c_.GradientColor1->Selected();
    v.GradientColor2 = c_.GradientColor2->Selected();
    v.GradientStyle = c_.GradientStyle->currentIndex();
    v.ShadowStyle = c_.ShadowStyle->currentIndex();
    v.ShadowDarkness = c_.ShadowDarkness->Value();
    v.ViewDirection = c_.ViewDirection->Value();
    return v;
}

// Check boxes and lists signal when their value changes here, so FontColorChange may be called
// with half the values set. Colour boxes stay silent: settings that differ in colour alone cause
// no redraw.
void TfrmFontSettings::ShowInControls(const TEffectControls& v) {
    // Selecting a family also ends the choice of a font file, so SetFontFile has to be called
    // after LoadSettings, not before it.
    c_.FontName->SelectName(v.FontName);
    c_.FontSize->SetValue(v.FontSize);
    c_.FontColor->SetSelected(v.FontColor);
    c_.Bold->setChecked(v.Bold);
    c_.Italic->setChecked(v.Italic);
    c_.CharacterMargin->SetValue(v.CharacterMargin);
    c_.BorderColor->SetSelected(v.BorderColor);
    c_.BorderHeight->SetValue(v.BorderHeight);
    c_.Altitude->SetValue(v.Altitude);
    c_.Site->setCurrentIndex(v.Site);
    c_.UseGradient->setChecked(v.UseGradient);
    c_.GradientColor1->SetSelected(v.GradientColor1);
    c_.GradientColor2->SetSelected(v.GradientColor2);
    c_.GradientStyle->setCurrentIndex(v.GradientStyle);
    c_.ShadowStyle->setCurrentIndex(v.ShadowStyle);
    c_.ViewDirection->SetValue(v.ViewDirection);
    c_.ShadowDarkness->SetValue(v.ShadowDarkness);
}

void TfrmFontSettings::LoadSettings(const TTextEffectSettings& settings, const QString& textureFile,
                                    const QString& text) {
    // Set first, because a control changed below may run FontColorChange, which builds on base_.
    base_ = settings;
    ShowInControls(EffectToControls(settings));
    if (!textureFile.isEmpty()) {
        // Unlike in Button1Click, the name is taken before the picture is read: a stored texture
        // that cannot be loaded is reported but stays in TextureFile(), so its name is not lost.
        SetTextureFile(textureFile);
        ShowTexture(textureFile);
    }
    c_.Edit1->setText(text);
}

// Takes its base from the caller and changes nothing in the dialog, so it can be asked at any
// time, as FontColorChange does with base_.
TTextEffectSettings TfrmFontSettings::StoredSettings(const TTextEffectSettings& base) const {
    return EffectFromControls(base, ShownInControls());
}

QString TfrmFontSettings::TextureFile() const {
    return textureFile_;
}

void TfrmFontSettings::SetFontFile(const QString& fileName) {
    c_.FontName->SelectFontFile(fileName);
}

QString TfrmFontSettings::FontFile() const {
    return c_.FontName->FontFile();
}

void TfrmFontSettings::FontFileClick() {
    FileDialogRequest request = FontFileOpenRequest();
    if (!editedLine_.isEmpty()) request.Caption += QStringLiteral(" \u2013 ") + editedLine_;
    if (!FontFile().isEmpty()) request.FileName = FontFile();
    const FileDialogAnswer answer = dialogs_.RunFileDialog(request);
    // "Font file…" is the current entry at this point, so each way out has to replace it, with the
    // earlier choice or with the new file.
    if (!answer.Accepted || answer.FileName.isEmpty()) {
        c_.FontName->KeepEarlierChoice();
        return;
    }
    const QString fileName = QFileInfo(CompletedFileName(request, answer)).absoluteFilePath();
    // Read before it is taken: a file that is no font leaves the choice as
    // it was, rather than a line that silently falls back to its family.
    if (!QRawFont(fileName, 12).isValid()) {
        dialogs_.ShowError(
            QStringLiteral("\"%1\" is not a font file this program can read (TTF, OTF, WOFF or "
                           "WOFF2).")
                .arg(QDir::toNativeSeparators(fileName)));
        c_.FontName->KeepEarlierChoice();
        return;
    }
    c_.FontName->SelectFontFile(fileName);
    // SelectFontFile signals only when the index moves; this redraws in either case.
    FontColorChange();
}

QString TfrmFontSettings::ButtonText() const {
    return c_.Edit1->text();
}

// Gives a null image until FontColorChange has drawn once.
QImage TfrmFontSettings::PreviewImage() const {
    return c_.Image1->pixmap().toImage();
}

void TfrmFontSettings::FontColorChange() {
    // While the flag is set, changed controls do not redraw, which spares a redraw for each value
    // loaded and keeps half-loaded settings out of the preview. The preview then stays as it was
    // until a call after the flag is cleared; LoadSettings neither sets nor clears it.
    if (LoadingSettings) return;
    const QString texture = TextureFile();
    // Fills previewTextFont_ and previewFont3D_, which the drawing below uses, so it has to run
    // first. A failure is reported but does not stop the drawing.
    const Status applied =
        ApplyTextStyle(StoredSettings(base_), texture, previewTextFont_, previewFont3D_);
    // A texture that cannot be read is said once; the preview shows the line
    // without it, as the button draws it.
    if (!applied) ReportTextureFailure(texture, applied.message());
    TBitmap preview(kPreviewSize.width(), kPreviewSize.height());
    TCanvas& canvas = preview.Canvas();
    canvas.Font = previewTextFont_;
    canvas.Brush.Color = clBtnFace;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(TRect64{0, 0, preview.Width(), preview.Height()});
    canvas.Brush.Style = TBrushStyle::bsClear; // the text over the face colour
    // Any language, and the chosen font file, as the buttons draw them.
    DrawCentredLine(engine_, canvas, preview.Width() / 2, preview.Height() / 2, c_.Edit1->text(),
                    FontFile(), previewFont3D_);
    c_.Image1->setPixmap(QPixmap::fromImage(preview.Image()));
}

// Only records and shows the name; reading the picture and redrawing are left to the callers.
void TfrmFontSettings::SetTextureFile(const QString& fileName) {
    textureFile_ = fileName;
    // The whole name, broken after its folder separators where the label is
    // too narrow for it.
    QString shown = fileName;
    // "a/b.bmp" gets a zero-width space after the slash, where the label may break the line. Only
    // the label's text has it; textureFile_ and the tool tip keep the real path.
    shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    shown.replace(QLatin1Char('\\'), QStringLiteral("\\\u200B"));
    c_.Label16->setText(shown);
    c_.Label16->setToolTip(fileName);
}

// Loads the file for the small view alone; on failure the picture shown before stays.
// FontColorChange hands the file name to ApplyTextStyle separately.
bool TfrmFontSettings::ShowTexture(const QString& fileName) {
    const Result<QImage> texture = LoadPicture(fileName);
    if (!texture) {
        ReportTextureFailure(fileName, texture.message());
        return false;
    }
    QPixmap pixmap = QPixmap::fromImage(*texture);
    // 400 by 100 becomes 200 by 50; a picture that fits, such as 50 by 40, is not enlarged.
    if (pixmap.width() > kTextureViewSize.width() || pixmap.height() > kTextureViewSize.height())
        pixmap = pixmap.scaled(kTextureViewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    c_.Image2->setPixmap(pixmap);
    return true;
}

// FontColorChange may fail on the same texture at each keystroke; the list of names keeps this to
// one message. Button1Click takes a name off the list when the user picks it again.
void TfrmFontSettings::ReportTextureFailure(const QString& fileName, const QString& message) {
    if (reportedTextures_.contains(fileName)) return; // said once is enough
    reportedTextures_ << fileName;
    dialogs_.ShowError(message);
}

void TfrmFontSettings::Button1Click() {
    FileDialogRequest request = TextureOpenRequest();
    if (!editedLine_.isEmpty())
        request.Caption = QStringLiteral("Load Texture \u2013 ") + editedLine_;
    const FileDialogAnswer answer = dialogs_.RunFileDialog(request);
    if (!answer.Accepted || answer.FileName.isEmpty()) return;
    const QString fileName = CompletedFileName(request, answer);
    // The layout keeps the texture by its path: one it cannot keep whole
    // would be saved as a file that does not exist.
    if (!decltype(TButtonLayout::Text1BackgroundFile)::CanHold(fileName)) {
        dialogs_.ShowError(UnstorablePathMessage(QStringLiteral("texture"), fileName));
        return;
    }
    // Read before anything changes: a file that is no picture is reported
    // and leaves the texture, its name and the preview as they were.
    reportedTextures_.removeAll(fileName); // a new attempt deserves its own message
    if (!ShowTexture(fileName)) return;
    SetTextureFile(fileName);
    // No control signals a new texture, so the redraw is asked for here.
    FontColorChange();
}

void TfrmFontSettings::Button2Click() {
    SetTextureFile(QString());
    c_.Image2->clear();
    FontColorChange();
}

void TfrmFontSettings::BitBtn3Click() {
    // The callback may be empty, and calling an empty std::function throws.
    if (showHelp_) showHelp_();
}

} // namespace plk
