// plakorin-cli info FILE: the three records as JSON.
#include "cli.h"
#include "layout_json.h"
#include "model/layout_file.h"

namespace plk::cli {
namespace {

// Reads a layout file and prints its records as one JSON text, or names the file in a failure
// message and prints no JSON when it cannot be read.
const Command kInfo{
    QStringLiteral("info"), QStringLiteral("print the three records of a layout file as JSON"),
    {QStringLiteral("FILE.PL4")},
    {},
    QStringLiteral("Prints an array of three objects (Default, Mouse Over, Mouse Down),\n"
                   "each with every field of the record under its field name.\n"),
    [](const QCommandLineParser& parsed, Io& io) {
        // Kept as a local so that the list outlives each use of first(), which returns a reference
        // into it.
        const QStringList args = parsed.positionalArguments();
        const auto layouts = ReadLayoutFile(args.first());
        if (!layouts) return Failure(io, args.first(), layouts.message());
        io.out << LayoutSetToJson(*layouts);
        return int(kExitOk);
    }};

const bool registered = RegisterCommand(kInfo);

} // namespace
} // namespace plk::cli
