#pragma once
// Large images in memory that earlier images gave back. Freshly mapped
// megabytes cost a page fault every few kilobytes, and buttons, their
// states and their glyphs are drawn over and over at like sizes.
#include <QImage>

namespace plk {

// A new width x height image of `format` whose pixels are undefined; null
// for a size of 0 or less, or when no memory is left. An image of a quarter
// of a megabyte or more takes memory an image of at most four times its size
// (or of one 2 MB page) gave back when one is kept (at most 64 MB in all are
// kept), else fresh whole 2 MB pages; any other is a plain one. Safe from
// any thread; the memory returns when the last copy sharing it goes.
QImage NewRecycledImage(int width, int height, QImage::Format format);

// A deep copy of `image` in such memory.
QImage RecycledCopy(const QImage& image);

// Gives the memory kept for later images back to the system: for a command
// that has drawn its last button.
void ReleaseRecycledMemory();

} // namespace plk
