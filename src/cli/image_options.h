#pragma once
// The image options several commands share: --transparent (transparent
// corners), --matte and --webp-lossy.
#include "cli.h"
#include "platform/imaging/image_writer.h"

#include <optional>

namespace plk::cli {

// --transparent: the background around each button's shape written
// transparent; for png, webp, tga, tif and gif.
QCommandLineOption TransparentOption();
// --webp-lossy: WebP written near-lossless (smaller, every channel within
// 24 levels) where that is smaller than lossless.
QCommandLineOption WebpLossyOption();

// --matte COLOR: what a transparent GIF blends soft edges over.
QCommandLineOption MatteOption();

// What the two options ask for; an option the command lacks counts as unset.
ImageWriteOptions WriteOptionsFrom(const QCommandLineParser& parsed);

// The colour --matte names ("#rrggbb" or a colour name as a layout document
// writes it), unset without the option; a colour it cannot read is an error
// naming it.
Result<std::optional<QRgb>> ParsedMatte(const QCommandLineParser& parsed);

} // namespace plk::cli
