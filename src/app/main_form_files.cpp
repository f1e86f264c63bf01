// Layout files (New, Open, Save, Save As) and the button pictures.
#include "button_save_dialog.h"
#include "layout_formats.h"
#include "main_form.h"
#include "model/document_extras.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "picture_loading.h"
#include "render/text_lines.h"
#include "state_names.h"
#include "unstorable_path.h"
#include "user_dialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace plk {

bool TfrmMain::UnsavedChangesMayGo(const QString& caption, const QString& question) {
    if (!LayoutModified) return true;
    switch (dialogs_.AskYesNoCancel(caption, question)) {
    case QuestionAnswer::No:
        return true;
    case QuestionAnswer::Cancel:
        return false;
    case QuestionAnswer::Yes:
        break;
    }
    // Only a layout that reached its file may go: a save dialog cancelled or
    // a save that failed leaves everything as it was.
    return ToolButton1Click() == SaveOutcome::Saved;
}

bool TfrmMain::SavePromptAllowsGoingOn() {
    return UnsavedChangesMayGo(
        QStringLiteral("New Layout"),
        QStringLiteral("Do you want to save your existing layout before opening a new one?"));
}

void TfrmMain::ToolButton2Click() {
    if (!SavePromptAllowsGoingOn()) return;
    StartFreshDocument();
}

PictureFailures TfrmMain::LoadStatePictures() {
    PictureFailures failures;
    for (int state : {bstDefault, bstOver, bstDown}) {
        const auto& file = Layouts.ForState(state).ImageFile;
        std::optional<TBitmap> picture;
        if (file.Size() > 1) picture = LoadStatePicture(file.ToQString(), failures);
        SetPicture(state, std::move(picture));
    }
    return failures;
}

void TfrmMain::StartFreshDocument() {
    TLayoutSet fresh = Layouts;
    ResetLayouts(fresh);
    StartDocumentFrom(fresh);
}

void TfrmMain::StartDocumentFrom(const TLayoutSet& layouts) {
    RenderingEnabled = false;
    ShowDefaultBoxSelected();
    CurrentState = bstDefault;
    Layouts = layouts;
    // A style kept with pictures brings them, as Open does.
    PictureFailures failures = LoadStatePictures();
    WriteStateToControls(bstDefault);
    c_.DefaultButton1->trigger();
    RenderingEnabled = true;
    RenderAllButtons();
    LayoutModified = false;
    ResetHistory();
    // A new layout has no file yet: Save must ask where it goes.
    currentFileName_.clear();
    SetDocumentFile(QString());
    if (!failures.Empty()) dialogs_.ShowError(failures.Message());
}

void TfrmMain::ToolButton5Click() {
    if (!SavePromptAllowsGoingOn()) return;
    const FileDialogRequest request = LayoutOpenRequest(LayoutDialogFolder());
    const FileDialogAnswer answer = dialogs_.RunFileDialog(request);
    if (!answer.Accepted || answer.FileName.isEmpty()) return;
    OpenLayoutFile(CompletedFileName(request, answer));
}

bool TfrmMain::OpenLayoutFile(const QString& fileName) {
    // The whole file is read before anything changes, so a damaged or short
    // file leaves the open layout as it was.
    Result<TLayoutSet> read = ReadAnyLayout(fileName);
    if (!read) {
        dialogs_.ShowError(read.message());
        return false;
    }
    Layouts = *read;

    RenderingEnabled = false;
    ShowDefaultBoxSelected();
    CurrentState = bstDefault;
    WriteStateToControls(bstDefault);
    c_.DefaultButton1->trigger();
    RenderingEnabled = true;

    PictureFailures failures = LoadStatePictures();
    for (const TUnreadableTexture& t : UnreadableTextures(Layouts))
        failures.AddTexture(t.FileName, t.Message);
    for (const TUnreadableTexture& f : UnreadableFontFiles(Layouts))
        failures.AddFontFile(f.FileName, f.Message);
    RenderAllButtons();
    LayoutModified = false;
    ResetHistory();
    // A longer file opens too (its first records), but only a file of
    // exactly one layout's size is one we may write back: a longer file, or
    // a picture whose bytes happen to read as records, must not be replaced
    // by Save. A document has been read whole and strictly.
    currentFileName_ =
        IsLayoutDocumentName(fileName) || QFileInfo(fileName).size() == kLayoutFileSize ? fileName
                                                                                        : QString();
    lastLayoutFolder_ = QFileInfo(fileName).absolutePath();
    SetDocumentFile(fileName);
    // After the layout is up, once, naming each picture and texture left out.
    if (!failures.Empty()) dialogs_.ShowError(failures.Message());
    return true;
}

SaveOutcome TfrmMain::ToolButton1Click() {
    if (currentFileName_.isEmpty()) return SaveLayoutAs1Click();
    StoreControls();
    return SaveTo(currentFileName_);
}

SaveOutcome TfrmMain::SaveLayoutAs1Click() {
    StoreControls();
    const FileDialogRequest request = LayoutSaveRequest(currentFileName_, LayoutDialogFolder());
    const FileDialogAnswer answer = dialogs_.RunFileDialog(request);
    if (!answer.Accepted || answer.FileName.isEmpty()) return SaveOutcome::Cancelled;
    return SaveTo(CompletedFileName(request, answer));
}

SaveOutcome TfrmMain::SaveTo(const QString& fileName) {
    const std::optional<QString> target = FileKeepingAll(fileName);
    if (!target) return SaveOutcome::Cancelled;
    const SaveOutcome outcome = WriteLayoutsTo(*target);
    if (outcome == SaveOutcome::Saved) {
        currentFileName_ = *target;
        lastLayoutFolder_ = QFileInfo(*target).absolutePath();
        SetDocumentFile(*target);
    }
    return outcome;
}

std::optional<QString> TfrmMain::FileKeepingAll(const QString& fileName) {
    if (IsLayoutDocumentName(fileName)) return fileName;
    const QStringList lost = WhatLayoutFileCannotKeep(Layouts);
    if (lost.isEmpty()) return fileName;
    // Never dropped without a word: the user sees what would go and may keep
    // it all in a document of the same name instead.
    const QFileInfo file(fileName);
    const QString document = file.absoluteDir().filePath(
        (file.suffix().isEmpty() ? file.fileName() : file.completeBaseName()) + QLatin1Char('.') +
        kLayoutDocumentSuffix);
    QString question = QStringLiteral("A .PL4 layout file cannot keep:\n");
    for (const QString& what : lost)
        question += QStringLiteral("\u2022 %1\n").arg(what);
    question += QStringLiteral("\nSave the layout as the layout document \"%1\" instead")
                    .arg(QDir::toNativeSeparators(document));
    question += QFileInfo::exists(document) ? QStringLiteral(", replacing the file of that name?")
                                            : QStringLiteral("?");
    question += QStringLiteral(" No saves nothing.");
    if (!dialogs_.AskYesNo(QStringLiteral("Save Layout"), question)) return std::nullopt;
    return document;
}

QString TfrmMain::LayoutDialogFolder() const {
    if (!currentFileName_.isEmpty()) return QFileInfo(currentFileName_).absolutePath();
    return lastLayoutFolder_;
}

SaveOutcome TfrmMain::WriteLayoutsTo(const QString& fileName) {
    const Status written = WriteAnyLayout(fileName, Layouts); // the name picks the format
    if (!written) {
        dialogs_.ShowError(written.message());
        return SaveOutcome::Failed;
    }
    LayoutModified = false;
    MarkHistorySaved();
    return SaveOutcome::Saved;
}

void TfrmMain::Button2Click() {
    FileDialogRequest request = PictureOpenRequest();
    request.Caption += QStringLiteral(" \u2013 ") + StateCaption(CurrentState); // whose picture
    const FileDialogAnswer answer = dialogs_.RunFileDialog(request);
    if (!answer.Accepted || answer.FileName.isEmpty()) return;
    LoadPictureFile(answer.FileName);
}

void TfrmMain::LoadPictureFile(const QString& fileName) {
    // The layout keeps the picture by its path; a path it cannot keep whole
    // would be saved as one that does not exist, and the picture lost.
    if (!decltype(TButtonLayout::ImageFile)::CanHold(fileName)) {
        dialogs_.ShowError(UnstorablePathMessage(QStringLiteral("picture"), fileName));
        return;
    }
    // Loaded before anything changes: a file that is no picture is reported
    // and leaves the button as it was.
    Result<TBitmap> picture = LoadButtonPicture(fileName);
    if (!picture) {
        dialogs_.ShowError(picture.message());
        return;
    }
    c_.Label26->setText(fileName);
    SetPicture(CurrentState, std::move(*picture));
    RenderCurrentButton(); // stores the new name into ImageFile
    LayoutModified = true;
    RecordChange(QStringLiteral("Load Picture"));
}

void TfrmMain::Button4Click() {
    SetPicture(CurrentState, std::nullopt);
    c_.Label26->setText(QString());
    RenderCurrentButton();
    LayoutModified = true;
    RecordChange(QStringLiteral("Clear Picture"));
}

void TfrmMain::SetPicture(int state, std::optional<TBitmap> picture) {
    pictureIds_[StateSlot(state)] = picture ? ++nextPictureId_ : 0;
    pictures_[StateSlot(state)] = std::move(picture);
    ShowPicture(state);
}

void TfrmMain::ShowPicture(int state) {
    QLabel* view = c_.PictureImages[StateSlot(state)];
    const auto& picture = pictures_[StateSlot(state)];
    if (!picture || picture->Empty()) {
        view->clear();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(PicturePreview(*picture));
    const QSize room = view->contentsRect().size().expandedTo(view->minimumSize());
    if (pixmap.width() > room.width() || pixmap.height() > room.height())
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    view->setPixmap(pixmap);
}

} // namespace plk
