#pragma once
// The file dialogs of the main window: the layout file dialogs, the picture
// dialog and ButtonSaveDialog, the one export dialog the three single exports
// share, which remembers the file type chosen last.
#include "platform/imaging/picture_reader.h" // kPictureOpenFilter
#include "user_dialogs.h"

#include <QString>
#include <optional>

namespace plk {

inline const QString kLayoutFileFilter = QStringLiteral("Plakorin File (*.PL4)|*.PL4");
inline const QString kLayoutFileExtension = QStringLiteral("PL4");

inline const QString kButtonImageFilter = QStringLiteral(
    "JPEG Bitmap (JPG;JPEG;JPE)|*.jpg;*.jpeg;*.jpe|PaintBrush (PCX)|*.pcx|"
    "Windows Bitmap (BMP;DIB;RLE)|*.bmp;*.dib;*.rle|Portable Network Graphics (PNG)|*.png|"
    "Targa Bitmap (TGA;TARGA;VDA;ICB;VST;PIX)|*.tga;*.targa;*.vda;*.icb;*.vst;*.pix|"
    "CompuServe Bitmap (GIF)|*.gif|TIFF Bitmap (TIF)|*.tif|WebP (WEBP)|*.webp");

// OpenDialog1 and SaveDialog1 (which offers the current file name); both
// open in `folder`: that of the open layout, or the one used last.
FileDialogRequest LayoutOpenRequest(const QString& folder = {});
FileDialogRequest LayoutSaveRequest(const QString& currentFileName, const QString& folder = {});
// OpenImage, the picture dialog of "Load" (kPictureOpenFilter).
FileDialogRequest PictureOpenRequest();

class ButtonSaveDialog {
public:
    // Runs the dialog; the file name to write, or nothing when cancelled.
    std::optional<QString> Execute(UserDialogs& dialogs);
    // The entry the dialog opens with: the first, then the one chosen last.
    int FilterIndex() const { return filterIndex_; }
    FileDialogRequest Request() const;

private:
    int filterIndex_ = 0;
    QString fileName_;
};

} // namespace plk
