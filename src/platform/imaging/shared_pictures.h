#pragma once
// Pictures decoded once and shared. A layout names its files by path, and
// every drawing of a button applies its lines' textures anew: a batch of
// buttons, or the three states of one, would otherwise decode the same file
// again and again. A file is decoded again only when it changes on disk
// (its size, modification time or inode), so a picture edited elsewhere is
// still seen at the next drawing. Safe from any thread.
#include "platform/result.h"
#include "platform/tbitmap.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace plk {

// LoadPicture (picture_reader.h) of `fileName`, decoded only when the file
// is not the one last decoded under that name. The pixels are shared with
// every other caller: a change to them detaches a copy of its own. Files
// decoded earlier are kept while they take at most kMaxSharedPictureBytes,
// the least recently used going first.
Result<QImage> LoadSharedPicture(const QString& fileName);

// The same as a bitmap drawn transparently, as LoadPictureBitmap gives it.
Result<TBitmap> LoadSharedPictureBitmap(const QString& fileName);

// Forgets every picture kept, or the one of `fileName` (those still in use
// stay with their users).
void ReleaseSharedPictures();
void ReleaseSharedPicture(const QString& fileName);

inline constexpr int64_t kMaxSharedPictureBytes = int64_t(128) << 20;

} // namespace plk
