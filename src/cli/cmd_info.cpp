// plakorin-cli info FILE: the layout as a layout document (JSON).
#include "cli.h"
#include "model/layout_document.h"

#include <QFileInfo>

namespace plk::cli {
namespace {

const Command kInfo{
    QStringLiteral("info"),
    QStringLiteral("print a layout as a layout document (JSON)"),
    {QStringLiteral("LAYOUT")},
    {},
    QStringLiteral(
        "Prints the layout LAYOUT (.PL4 or .plk) as the .plk layout document holds it:\n"
        "\"format\", \"version\", and the objects \"default\", \"over\" and \"down\", each\n"
        "with every field of the record under its field name. Picture paths beneath\n"
        "LAYOUT's folder are shown relative to it.\n"),
    [](const QCommandLineParser& parsed, Io& io) {
        // first() needs a non-empty list, so this relies on LAYOUT having been given.
        const QString file = parsed.positionalArguments().first();
        const auto layouts = ReadAnyLayout(file);
        if (!layouts) return Failure(io, file, layouts.message());
        // The layout's own folder is passed along because paths beneath it are printed relative:
        // for /a/shop.plk it is /a.
        io.out << QString::fromUtf8(LayoutDocumentJson(*layouts, QFileInfo(file).absolutePath()));
        // The lambda declares no return type, so its returns must agree; the cast makes this one
        // an int like Failure's.
        return int(kExitOk);
    }};

const bool registered = RegisterCommand(kInfo);

} // namespace
} // namespace plk::cli
