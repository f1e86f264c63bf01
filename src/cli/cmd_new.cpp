// plakorin-cli new FILE: a fresh default layout file.
#include "cli.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"

namespace plk::cli {
namespace {

// Builds the default layout set in memory and writes it to the named file, with the result of the
// write deciding the exit status.
const Command kNew{
    QStringLiteral("new"), QStringLiteral("write a fresh default layout file"),
    {QStringLiteral("FILE.PL4")},
    {},
    QStringLiteral("Writes a layout file holding the default Default, Mouse Over and\n"
                   "Mouse Down buttons. An existing file of that name is replaced.\n"),
    [](const QCommandLineParser& parsed, Io& io) {
        const QStringList args = parsed.positionalArguments();
        // No test for an existing file comes before the write, so a file of that name is replaced
        // without a question.
        const Status s = WriteLayoutFile(args.first(), DefaultLayoutSet());
        if (!s) return Failure(io, args.first(), s.message());
        return int(kExitOk);
    }};

const bool registered = RegisterCommand(kNew);

} // namespace
} // namespace plk::cli
