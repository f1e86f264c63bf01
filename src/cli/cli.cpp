/*
 * Turns a command line into one command's run and an exit code. Commands enter a shared
 * name-to-command map from static initialisers, and both the font decision and the run look them
 * up there by the first argument. A run then parses the remaining arguments against that command's
 * own options, answers help, checks the number of positional arguments and hands over to the
 * command's function. The usage and help texts are built from the same command data that drives
 * the parsing, so the two agree.
 */
#include "cli.h"

#include "platform/escaped_text.h"

#include <map>

namespace plk::cli {

namespace {

// The map is a local static so that it is built on the first call: commands register from static
// initialisers in other files, whose order across files is not fixed, and a namespace-scope map
// might not exist yet.
std::map<QString, Command>& Registry() {
    static std::map<QString, Command> commands;
    return commands;
}

// The pointer leads into the map itself and stays valid while others are added, since std::map
// does not move its nodes; nullptr means no such command.
const Command* Find(const QString& name) {
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

bool IsHelpWord(const QString& a) {
    return a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("help");
}

void PrintToolHelp(QTextStream& s) {
    s << "Usage: plakorin-cli COMMAND [ARGS]\n\n"
         "Designs of graphic buttons (.PL4 layout files and .plk layout documents),\n"
         "without a window.\n\n"
         "Commands:\n";
    // The map iterates in name order, so the list is sorted whatever order the files registered
    // in.
    for (const auto& [name, c] : Registry())
        s << "  " << name.leftJustified(18) << c.summary << "\n";
    s << "\nExample: a caption set in a layout document, then drawn:\n"
         "  plakorin-cli set shop.plk default.Text1=Buy\n"
         "  plakorin-cli render shop.plk -o buy.png\n"
         "\nRun 'plakorin-cli COMMAND --help' for a command's options.\n"
         "Exit status: 0 success, 1 failure, 2 usage error.\n";
}

QString UsageLine(const Command& c) {
    QString line = QStringLiteral("Usage: plakorin-cli ") + c.name;
    if (!c.options.isEmpty()) line += QStringLiteral(" [OPTIONS]");
    for (const QString& a : c.arguments)
        line += QLatin1Char(' ') + a;
    return line + QLatin1Char('\n');
}

QString OptionNames(const QCommandLineOption& o) {
    QStringList names;
    // One-letter names take one dash and longer ones two: h and help without a value name become
    // "-h, --help".
    for (const QString& n : o.names())
        names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    QString text = names.join(QStringLiteral(", "));
    if (!o.valueName().isEmpty()) text += QLatin1Char(' ') + o.valueName();
    return text;
}

const QCommandLineOption& HelpOption() {
    static const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                         QStringLiteral("show this help"));
    return help;
}

} // namespace

bool RegisterCommand(Command command) {
    const QString name = command.name;
    // A second command of the same name replaces the first without notice.
    Registry()[name] = std::move(command);
    return true;
}

QString CommandHelp(const Command& c) {
    QString text = UsageLine(c) + QLatin1Char('\n') + c.description;
    QList<QCommandLineOption> options = c.options;
    options << HelpOption();
    text += QStringLiteral("\nOptions:\n");
    constexpr int kColumn = 30;
    for (const QCommandLineOption& o : options) {
        const QString names = QStringLiteral("  ") + OptionNames(o);
        // Names shorter than 30 characters are padded to the column: "  -h, --help" is 12 long and
        // gets 18 spaces. Longer ones keep their line and the description starts on the next,
        // indented alike.
        text += names.size() < kColumn
                    ? names.leftJustified(kColumn)
                    : names + QLatin1Char('\n') + QString(kColumn, QLatin1Char(' '));
        text +=
            QString(o.description())
                .replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(kColumn, QLatin1Char(' ')));
        text += QLatin1Char('\n');
    }
    return text;
}

QString Escaped(const QString& text) {
    return EscapeControlCharacters(text);
}

void PrintError(Io& io, const QString& line) {
    io.err << Escaped(line) << "\n";
    io.err.flush();
}

int UsageError(Io& io, const Command& command, const QString& message) {
    PrintError(io, QStringLiteral("plakorin-cli ") + command.name + QStringLiteral(": ") + message);
    io.err << UsageLine(command) << "Run 'plakorin-cli " << command.name
           << " --help' for the options.\n";
    io.err.flush();
    return kExitUsage;
}

int Failure(Io& io, const QString& file, const QString& reason) {
    PrintError(io, file + QStringLiteral(": ") + reason);
    return kExitFailure;
}

FontStart FontStartFor(const QStringList& args) {
    if (args.isEmpty()) return FontStart::None;
    const Command* c = Find(args.first());
    if (!c || args.mid(1).contains(QStringLiteral("--help")) ||
        args.mid(1).contains(QStringLiteral("-h")))
        return FontStart::None;
    return c->fonts;
}

int RunCli(const QStringList& args, Io& io) {
    if (args.isEmpty()) {
        PrintToolHelp(io.err);
        io.err.flush();
        return kExitUsage;
    }
    if (IsHelpWord(args.first())) {
        PrintToolHelp(io.out);
        io.out.flush();
        return kExitOk;
    }
    const Command* command = Find(args.first());
    if (!command) {
        PrintError(io, QStringLiteral("plakorin-cli: unknown command '%1'").arg(args.first()));
        PrintToolHelp(io.err);
        io.err.flush();
        return kExitUsage;
    }

    QCommandLineParser parser;
    parser.addOption(HelpOption());
    parser.addOptions(command->options);
    // parse() skips the first entry as the program's name.
    if (!parser.parse(QStringList{QStringLiteral("plakorin-cli")} + args.mid(1)))
        return UsageError(io, *command, parser.errorText());
    // Asked before the count below, so that "convert --help" works without IN and OUT; an unknown
    // option has already been refused by then.
    if (parser.isSet(HelpOption())) {
        io.out << CommandHelp(*command);
        io.out.flush();
        return kExitOk;
    }
    const qsizetype given = parser.positionalArguments().size(), listed = command->arguments.size();
    // With lastRepeats the last listed name may be absent: for two listed names, one given
    // argument is enough and there is no upper limit. Otherwise the numbers must be equal, which
    // lets a command index its positional arguments without checking.
    if (command->lastRepeats ? given < listed - 1 : given != listed) {
        const QString expected =
            command->arguments.isEmpty()
                ? QStringLiteral("expected no arguments")
                : QStringLiteral("expected %1").arg(command->arguments.join(QLatin1Char(' ')));
        return UsageError(io, *command, expected);
    }
    const int code = command->run(parser, io);
    io.out.flush();
    io.err.flush();
    return code;
}

} // namespace plk::cli
