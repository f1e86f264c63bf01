#pragma once
// Layout files (.PL4): the three records, Default, Mouse Over, Mouse Down,
// 1260 bytes each, with no header.
#include "button_layout.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>

namespace plk {

constexpr qint64 kLayoutFileSize = 3 * sizeof(TButtonLayout);

// Takes three records from the first 3780 bytes of `bytes`; fewer bytes give
// "Read beyond end of file", records no layout can hold (layout_validation.h)
// "FILE is not a Plakorin layout" with `fileName` as given.
Result<TLayoutSet> ParseLayoutFile(const QByteArray& bytes, const QString& fileName);
QByteArray SerializeLayoutFile(const TLayoutSet& layouts);

// Reads the whole file first, so a failure replaces nothing the caller holds.
Result<TLayoutSet> ReadLayoutFile(const QString& fileName);

// Writes through a temporary file renamed into place: a failed save never
// destroys the file that was there.
Status WriteLayoutFile(const QString& fileName, const TLayoutSet& layouts);

} // namespace plk
