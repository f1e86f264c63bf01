#pragma once
// The image options several commands share: --transparent (transparent
// corners) and --webp-lossy.
#include "cli.h"
#include "platform/imaging/image_writer.h"

namespace plk::cli {

// --transparent: the background around each button's shape written
// transparent; for png, webp, tga, tif and gif.
QCommandLineOption TransparentOption();
// --webp-lossy: WebP written near-lossless (smaller, every channel within
// 24 levels) where that is smaller than lossless.
QCommandLineOption WebpLossyOption();

// What the two options ask for; an option the command lacks counts as unset.
ImageWriteOptions WriteOptionsFrom(const QCommandLineParser& parsed);

} // namespace plk::cli
