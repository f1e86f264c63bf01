/*
 * Accepts a document name first, else compares the suffix after the last dot, ignoring case.
 */
#include "layout_formats.h"

#include <QFileInfo>

namespace plk {

bool IsLayoutName(const QString& fileName) {
    return IsLayoutDocumentName(fileName) ||
           QFileInfo(fileName).suffix().compare(kLayoutFileExtension, Qt::CaseInsensitive) == 0;
}

} // namespace plk
