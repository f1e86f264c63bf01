#pragma once
// plakorin-cli: the editor's work without a window. Each subcommand lives in
// its own file and registers itself here.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace plk::cli {

enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

struct Io {
    QTextStream& out;
    QTextStream& err;
};

struct Command {
    QString name;
    QString summary; // one line for the tool's help
    QString usage;   // the subcommand's full help text
    std::function<int(const QStringList& args, Io& io)> run;
};

// Called from a static initialiser in each subcommand's file.
bool RegisterCommand(Command command);

// Runs the tool on arguments without the program name; writes to io.
int RunCli(const QStringList& args, Io& io);

// Helpers for subcommands.
int UsageError(Io& io, const Command& command, const QString& message);
int Failure(Io& io, const QString& file, const QString& reason);
bool WantsHelp(const QStringList& args);
// True when `args` are exactly `count` file names (none looks like an option).
bool AreFileNames(const QStringList& args, qsizetype count);

} // namespace plk::cli
