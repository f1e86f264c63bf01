#pragma once
// The two formats a layout is kept in, as the editor's file dialogs, Open
// Recent and drag and drop see them: .PL4 layout files and .plk layout
// documents.
#include "button_save_dialog.h"
#include "model/layout_document.h"

#include <QString>

namespace plk {

// The layout file entry first, as before; the document entry after it.
inline const QString kLayoutFormatsFilter =
    kLayoutFileFilter + QStringLiteral("|Plakorin Document (*.plk)|*.plk");
inline constexpr int kLayoutDocumentFilterIndex = 1;

// The dialog entry of the format a file name is in.
inline int LayoutFilterIndexFor(const QString& fileName) {
    return IsLayoutDocumentName(fileName) ? kLayoutDocumentFilterIndex : 0;
}

// A name that opens as a layout: ".PL4" or ".plk", in any case.
bool IsLayoutName(const QString& fileName);

} // namespace plk
