#pragma once
// plakorin-cli: the editor's work without a window.
//
// Adding a command: one file cmd_NAME.cpp holding a `Command` and a static
//     const bool registered = RegisterCommand(kMyCommand);
// `arguments` names the positional arguments (each one is required), and
// `options` the command's options; RunCli parses both with
// QCommandLineParser, answers --help / -h from them (the one place that
// formats help), refuses unknown options and a wrong number of arguments
// with exit code 2, and only then calls `run` with the parsed line:
//     parser.positionalArguments()[0], parser.value("state"), parser.isSet("x")
// A command reports a failure with Failure(io, FILE, reason) and returns its
// code; a bad combination of options with UsageError(io, command, message).
// Every line written to standard error goes through PrintError, which shows
// control characters escaped, so a file name cannot forge or hide a line.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace plk::cli {

enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

struct Io {
    QTextStream& out;
    QTextStream& err;
    bool errIsTerminal = false; // progress lines only go to a terminal
};

// How a command comes by the GUI application that fonts need.
enum class FontStart {
    None,        // draws no text: starts without one
    AtStart,     // starts with one (fonts made on other threads need it)
    OnFirstFont, // draws on the main thread: starts one when the first font
                 // is made, which is never when the glyph cache holds every
                 // glyph the run draws
};

struct Command {
    QString name;
    QString summary;       // one line for the tool's help
    QStringList arguments; // positional arguments, e.g. {"IN", "OUT"}
    QList<QCommandLineOption> options;
    QString description; // paragraphs below the usage line of --help
    std::function<int(const QCommandLineParser& parsed, Io& io)> run;
    // Starting the GUI application is most of a short run's time.
    FontStart fonts = FontStart::None;
    // The last argument may be given any number of times, none included;
    // its name says so, e.g. "[FIELD=VALUE...]".
    bool lastRepeats = false;
};

// Called from a static initialiser in each command's file.
bool RegisterCommand(Command command);

// Runs the tool on arguments without the program name; writes to io.
int RunCli(const QStringList& args, Io& io);

// How running `args` starts the GUI application (fonts): an unknown command
// or --help needs none.
FontStart FontStartFor(const QStringList& args);

// The command's --help text.
QString CommandHelp(const Command& command);

// `text` with control characters shown as \n, \t, \r or \xHH.
QString Escaped(const QString& text);

// Writes one line to standard error, control characters escaped.
void PrintError(Io& io, const QString& line);

// "plakorin-cli NAME: message" and the command's usage line; exit code 2.
int UsageError(Io& io, const Command& command, const QString& message);
// "FILE: reason"; exit code 1.
int Failure(Io& io, const QString& file, const QString& reason);

} // namespace plk::cli
