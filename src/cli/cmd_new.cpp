// plakorin-cli new LAYOUT: a fresh default layout, in either format.
#include "cli.h"
#include "model/layout_defaults.h"
#include "model/layout_document.h"

namespace plk::cli {
namespace {

const Command kNew{
    QStringLiteral("new"),
    QStringLiteral("write a fresh default layout (.PL4 or .plk)"),
    {QStringLiteral("LAYOUT")},
    {},
    QStringLiteral("Writes a layout holding the default Default, Mouse Over and Mouse Down\n"
                   "buttons: a .plk layout document for a name ending in .plk, else a .PL4\n"
                   "layout file. An existing file of that name is replaced.\n"),
    [](const QCommandLineParser& parsed, Io& io) {
        const QStringList args = parsed.positionalArguments();
        const Status s = WriteAnyLayout(args.first(), DefaultLayoutSet());
        if (!s) return Failure(io, args.first(), s.message());
        return int(kExitOk);
    }};

const bool registered = RegisterCommand(kNew);

} // namespace
} // namespace plk::cli
