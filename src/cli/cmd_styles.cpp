// plakorin-cli styles: the styles a new layout can start from.
#include "built_in_styles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace plk::cli {
namespace {

// Defined before kStyles, whose initializer copies it into the option list.
const QCommandLineOption
    kJson(QStringLiteral("json"),
          QStringLiteral("print a JSON list with each style's name, description and file"));

const Command kStyles{
    QStringLiteral("styles"),
    QStringLiteral("list the styles a new layout can start from"),
    {},
    {kJson},
    QStringLiteral("Prints the names of the built-in styles, one a line, for\n"
                   "'plakorin-cli new LAYOUT --style NAME'. With --json, prints a list of\n"
                   "objects with \"name\", \"description\" and \"file\" (the style's layout\n"
                   "document). The styles are read from the folder \"styles\" beside the\n"
                   "tool, else from ../share/plakorin/styles.\n"),
    [](const QCommandLineParser& parsed, Io& io) {
        // ToolStyles takes code by reference; when it yields no styles, the value it left there
        // becomes the exit status.
        int code = kExitOk;
        const auto styles = ToolStyles(io, code);
        if (!styles) return code;
        if (!parsed.isSet(kJson)) {
            // Names go through Escaped here, while the JSON branch leaves quoting to QJsonDocument
            // and so passes the names as they are.
            for (const TLayoutStyle& s : *styles)
                io.out << Escaped(s.Name) << "\n";
            return int(kExitOk);
        }
        // With no styles at all this still prints a valid, empty JSON list.
        QJsonArray list;
        for (const TLayoutStyle& s : *styles)
            list.append(
                QJsonObject{{QStringLiteral("name"), s.Name},
                            {QStringLiteral("description"), s.Description},
                            {QStringLiteral("file"), QDir::toNativeSeparators(s.FileName)}});
        // Indented output already ends with a newline, so none is added.
        io.out << QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
        return int(kExitOk);
    }};

// Runs during static initialization, after kStyles above has been constructed.
const bool registered = RegisterCommand(kStyles);

} // namespace
} // namespace plk::cli
