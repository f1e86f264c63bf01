// plakorin-cli convert IN OUT: a picture rewritten as the image format that
// OUT's extension selects, with the export's writer parameters.
#include "cli.h"
#include "image_options.h"
#include "platform/imaging/image_writer.h"
#include "platform/imaging/picture_reader.h"

namespace plk::cli {
namespace {

// Both arguments are required, since lastRepeats keeps its default of false, and fonts stays at
// None because rewriting a picture draws no text.
const Command kConvert{
    QStringLiteral("convert"),
    QStringLiteral("rewrite a picture in the format of another extension"),
    {QStringLiteral("IN"), QStringLiteral("OUT")},
    {WebpLossyOption()},
    QStringLiteral("Reads the picture IN (JPEG, PNG, WebP, BMP, Targa, PCX, GIF or TIFF) and\n"
                   "writes it to OUT in the format its extension selects:\n"
                   "  .jpg .jpeg .jpe                      JPEG, quality 90, RGB\n"
                   "  .pcx                                 PCX, 24 bits\n"
                   "  .bmp .dib .rle                       Windows bitmap, 24 bits\n"
                   "  .png                                 PNG, 24 bits\n"
                   "  .tga .targa .vda .icb .vst .pix      Targa, 24 bits\n"
                   "  .gif                                 GIF, at most 256 colours\n"
                   "  .tif .tiff                           TIFF, 24 bits\n"
                   "  .webp                                WebP, lossless (near-lossless with\n"
                   "                                       --webp-lossy: colours within 24\n"
                   "                                       levels, when that is smaller)\n"
                   "An existing OUT is replaced only once the new file is complete.\n"),
    [](const QCommandLineParser& parsed, Io& io) {
        // RunCli has let through exactly two arguments, so both indexes exist; the references stay
        // good while args lives.
        const QStringList args = parsed.positionalArguments();
        const QString& in = args[0];
        const QString& out = args[1];
        // Refuse an unknown extension before reading anything.
        if (!FormatForFileName(out)) return Failure(io, out, NoFormatForFileMessage(out));
        // Each failure names the file at fault: IN when reading fails, OUT when its extension is
        // unknown or writing fails. Saving starts only after the picture has been loaded.
        const auto picture = LoadPicture(in);
        if (!picture) return Failure(io, in, picture.message());
        const Status s = SaveImage(out, *picture, WriteOptionsFrom(parsed));
        if (!s) return Failure(io, out, s.message());
        return int(kExitOk);
    }};

// Static objects of one file are initialised in the order they stand, so kConvert is complete when
// it is copied into the registry here. The value itself is of no interest, only the call that
// makes it.
const bool registered = RegisterCommand(kConvert);

} // namespace
} // namespace plk::cli
