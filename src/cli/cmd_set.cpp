// plakorin-cli set LAYOUT FIELD=VALUE... [-o OUT]: fields of a layout changed
// from a script, or the layout converted to the other format.
#include "cli.h"
#include "model/layout_document.h"
#include "model/layout_file.h"

#include <QFileInfo>

namespace plk::cli {
namespace {

int Run(const QCommandLineParser& parsed, Io& io);

const Command kSet{
    QStringLiteral("set"),
    QStringLiteral("change fields of a layout, or convert it to the other format"),
    {QStringLiteral("LAYOUT"), QStringLiteral("[FIELD=VALUE...]")},
    {QCommandLineOption(QStringLiteral("o"),
                        QStringLiteral("write the result to OUT instead of changing LAYOUT;\n"
                                       "its extension picks the format (.plk or .PL4)"),
                        QStringLiteral("OUT"))},
    QStringLiteral(
        "Sets each FIELD of LAYOUT (.PL4 or .plk) to VALUE, in the order given, and\n"
        "writes the layout back in its own format, or to OUT. With no FIELD=VALUE it\n"
        "converts LAYOUT into OUT. FIELD is STATE.NAME: STATE is default, over, down\n"
        "or * (all three), NAME a field as `plakorin-cli info` shows it, such as\n"
        "Width or Text1Effect.FontSize. VALUE is read as the .plk document reads the\n"
        "field: text as it stands, integers, true or false, colours as #rrggbb or\n"
        "names such as clBtnFace, lists by name (Ellipse, Neo, Raised) or number, a\n"
        "relative picture or font file path from LAYOUT's folder. Two fields only a\n"
        ".plk keeps: STATE.Text1Effect.FontFile (or Text2Effect), a TTF, OTF, WOFF\n"
        "or WOFF2 file drawn instead of FontName, and SmoothEdges, given without a\n"
        "state (SmoothEdges=true). An unknown field or a value the field cannot\n"
        "take is a usage error (exit status 2), and nothing is written.\n"
        "The file is replaced only once the new one is complete; a .PL4 file that is\n"
        "not exactly one layout long is never changed in place. Texts may be in\n"
        "any language (up to 75 characters); a .PL4 file keeps only Windows-1252\n"
        "text and no font file or SmoothEdges, so writing a .PL4 that would lose\n"
        "any of them is a usage error (exit status 2) that names what would be\n"
        "lost, and nothing is written: write a .plk document instead.\n"
        "\n"
        "Example: a caption set from a script, then drawn:\n"
        "  plakorin-cli set shop.plk default.Text1=Buy '*.Width=180' over.Text1Effect.FontSize=20\n"
        "  plakorin-cli render shop.plk --state over -o buy-over.png\n"),
    Run,
    FontStart::None,
    true};

int Run(const QCommandLineParser& parsed, Io& io) {
    const QStringList args = parsed.positionalArguments();
    const QString& file = args.first();
    const QString out =
        parsed.isSet(QStringLiteral("o")) ? parsed.value(QStringLiteral("o")) : file;
    if (args.size() == 1 && !parsed.isSet(QStringLiteral("o")))
        return UsageError(io, kSet, QStringLiteral("nothing to do: give FIELD=VALUE or -o OUT"));
    // Every assignment is checked for its form before anything is read.
    QList<std::pair<QString, QString>> assignments;
    for (const QString& a : args.mid(1)) {
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return UsageError(io, kSet, QStringLiteral("\"%1\" is not FIELD=VALUE").arg(a));
        assignments.append({a.left(eq), a.mid(eq + 1)});
    }
    auto layouts = ReadAnyLayout(file);
    if (!layouts) return Failure(io, file, layouts.message());
    // Any file of a layout's length or more reads as one, but only one of
    // exactly that length is ours to rewrite: a picture named by mistake, or
    // a longer file, must not be cut down to a layout.
    if (out == file && !IsLayoutDocumentName(file) && QFileInfo(file).size() != kLayoutFileSize)
        return Failure(io, file,
                       QStringLiteral("not changed: a .PL4 layout file is %1 bytes long and this "
                                      "file is %2; write the result elsewhere with -o OUT")
                           .arg(kLayoutFileSize)
                           .arg(QFileInfo(file).size()));
    const QString folder = QFileInfo(file).absolutePath();
    for (const auto& [field, value] : assignments)
        if (const Status s = SetLayoutField(*layouts, field, value, folder); !s)
            return UsageError(io, kSet, s.message());
    // Asking for a .PL4 file that would lose part of the layout is a wrong
    // request, not a failed write: nothing is written and the user is told
    // what would go and to name a .plk instead.
    if (!IsLayoutDocumentName(out))
        if (const Status keeps = CheckLayoutFileKeepsAll(*layouts); !keeps)
            return UsageError(io, kSet, out + QStringLiteral(": ") + keeps.message());
    if (const Status s = WriteAnyLayout(out, *layouts); !s) return Failure(io, out, s.message());
    return kExitOk;
}

const bool registered = RegisterCommand(kSet);

} // namespace
} // namespace plk::cli
