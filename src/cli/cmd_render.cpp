// plakorin-cli render FILE.PL4 --state default|over|down -o OUT: one button
// exactly as the editor shows it right after opening the file.
#include "cli.h"
#include "model/control_binding.h"
#include "model/layout_file.h"
#include "platform/imaging/image_writer.h"
#include "platform/imaging/picture_reader.h"
#include "render/composer.h"

#include <array>
#include <optional>

namespace plk::cli {
namespace {

int Run(const QStringList& args, Io& io);

const Command kRender{
    QStringLiteral("render"), QStringLiteral("draw one button of a layout file as an image file"),
    QStringLiteral(
        "Usage: plakorin-cli render FILE.PL4 [--state default|over|down] -o OUT\n\n"
        "Draws the three buttons as the editor shows them right after opening\n"
        "FILE.PL4 (the Default record passed through the editor's controls, each\n"
        "state's picture loaded from its stored file name) and writes the button\n"
        "of the chosen state, Default unless given, to OUT in the format of its\n"
        "extension. A picture that cannot be read is reported and its button is\n"
        "drawn without it. Text lines are not drawn yet.\n"),
    Run};

const bool registered = RegisterCommand(kRender);

std::optional<int> StateNamed(const QString& name) {
    if (name == QLatin1String("default")) return bstDefault;
    if (name == QLatin1String("over")) return bstOver;
    if (name == QLatin1String("down")) return bstDown;
    return std::nullopt;
}

int Run(const QStringList& args, Io& io) {
    QString file, out;
    int state = bstDefault;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--state") || a == QLatin1String("-o")) {
            if (i + 1 >= args.size()) return UsageError(io, kRender, a + QStringLiteral(" needs a value"));
            const QString& v = args[++i];
            if (a == QLatin1String("-o")) {
                out = v;
            } else if (const auto s = StateNamed(v)) {
                state = *s;
            } else {
                return UsageError(io, kRender, QStringLiteral("unknown state \"%1\"").arg(v));
            }
        } else if (a.startsWith(QLatin1Char('-'))) {
            return UsageError(io, kRender, QStringLiteral("unknown option %1").arg(a));
        } else if (file.isEmpty()) {
            file = a;
        } else {
            return UsageError(io, kRender, QStringLiteral("expected one layout file"));
        }
    }
    if (file.isEmpty()) return UsageError(io, kRender, QStringLiteral("expected a layout file"));
    if (out.isEmpty()) return UsageError(io, kRender, QStringLiteral("expected -o OUT"));

    const auto read = ReadLayoutFile(file);
    if (!read) return Failure(io, file, read.message());
    const TLayoutSet layouts = OpenedAsEditorShowsIt(*read);

    // As Open loads them: a stored name of more than one character is a picture.
    std::array<std::optional<TBitmap>, 3> loaded;
    for (int s : {bstDefault, bstOver, bstDown}) {
        const auto& name = layouts.ForState(s).ImageFile;
        if (name.Size() <= 1) continue;
        auto picture = LoadPictureBitmap(name.ToQString());
        if (picture) loaded[size_t(s - 1)] = std::move(*picture);
        else io.err << picture.message() << "\n";
    }
    auto at = [&](int s) { return loaded[size_t(s - 1)] ? &*loaded[size_t(s - 1)] : nullptr; };
    const TButtonPictures pictures{at(bstDefault), at(bstOver), at(bstDown)};

    ButtonComposer composer;
    TDisplayImages images;
    const Status drawn = composer.RenderAll(layouts, SharedShapeOf(layouts.Default), pictures, images);
    if (!drawn && images.ForState(state).Empty()) return Failure(io, file, drawn.message());
    if (!drawn) io.err << drawn.message() << "\n"; // another state's failure
    const Status saved = SaveImage(out, images.ForState(state));
    if (!saved) return Failure(io, out, saved.message());
    return kExitOk;
}

} // namespace
} // namespace plk::cli
