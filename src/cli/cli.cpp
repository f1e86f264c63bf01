#include "cli.h"

#include <map>

namespace plk::cli {

namespace {

std::map<QString, Command>& Registry() {
    static std::map<QString, Command> commands;
    return commands;
}

void PrintToolHelp(QTextStream& s) {
    s << "Usage: plakorin-cli COMMAND [ARGS]\n\n"
         "Designs of graphic buttons (.PL4 layout files), without a window.\n\n"
         "Commands:\n";
    for (const auto& [name, c] : Registry()) s << "  " << name.leftJustified(18) << c.summary << "\n";
    s << "\nRun 'plakorin-cli COMMAND --help' for a command's options.\n"
         "Exit status: 0 success, 1 failure, 2 usage error.\n";
}

} // namespace

bool RegisterCommand(Command command) {
    const QString name = command.name;
    Registry()[name] = std::move(command);
    return true;
}

bool WantsHelp(const QStringList& args) {
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

bool AreFileNames(const QStringList& args, qsizetype count) {
    if (args.size() != count) return false;
    for (const QString& a : args)
        if (a.startsWith(QLatin1Char('-'))) return false;
    return true;
}

int UsageError(Io& io, const Command& command, const QString& message) {
    io.err << "plakorin-cli " << command.name << ": " << message << "\n" << command.usage;
    io.err.flush();
    return kExitUsage;
}

int Failure(Io& io, const QString& file, const QString& reason) {
    io.err << file << ": " << reason << "\n";
    io.err.flush();
    return kExitFailure;
}

int RunCli(const QStringList& args, Io& io) {
    if (args.isEmpty()) {
        PrintToolHelp(io.err);
        io.err.flush();
        return kExitUsage;
    }
    const QString& first = args.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") ||
        first == QLatin1String("help")) {
        PrintToolHelp(io.out);
        io.out.flush();
        return kExitOk;
    }
    auto it = Registry().find(first);
    if (it == Registry().end()) {
        io.err << "plakorin-cli: unknown command '" << first << "'\n";
        PrintToolHelp(io.err);
        io.err.flush();
        return kExitUsage;
    }
    const QStringList rest = args.mid(1);
    if (WantsHelp(rest)) {
        io.out << it->second.usage;
        io.out.flush();
        return kExitOk;
    }
    const int code = it->second.run(rest, io);
    io.out.flush();
    io.err.flush();
    return code;
}

} // namespace plk::cli
