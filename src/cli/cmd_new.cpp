// plakorin-cli new LAYOUT: a fresh layout, in either format, from the
// defaults or from a style.
#include "built_in_styles.h"
#include "model/layout_defaults.h"
#include "model/layout_document.h"

namespace plk::cli {
namespace {

const QCommandLineOption kStyle(QStringLiteral("style"),
                                QStringLiteral("start from this style (see 'plakorin-cli styles')"),
                                QStringLiteral("NAME"));

extern const Command kNew;

int RunNew(const QCommandLineParser& parsed, Io& io) {
    const QString out = parsed.positionalArguments().first();
    TLayoutSet layouts = DefaultLayoutSet();
    if (parsed.isSet(kStyle)) {
        int code = kExitOk;
        const auto styles = ToolStyles(io, code);
        if (!styles) return code;
        const TLayoutStyle* style = FindStyle(*styles, parsed.value(kStyle));
        if (!style) return UsageError(io, kNew, UnknownStyleMessage(*styles, parsed.value(kStyle)));
        Result<TLayoutSet> read = ReadStyle(*style);
        if (!read) return Failure(io, style->FileName, read.message());
        layouts = *read;
    }
    // Asking for a .PL4 file that would lose part of the layout is a wrong
    // request, not a failed write: nothing is written and the user is told
    // what would go and to name a .plk instead.
    if (!IsLayoutDocumentName(out))
        if (const Status keeps = CheckLayoutFileKeepsAll(layouts); !keeps)
            return UsageError(io, kNew, out + QStringLiteral(": ") + keeps.message());
    const Status s = WriteAnyLayout(out, layouts);
    if (!s) return Failure(io, out, s.message());
    return int(kExitOk);
}

const Command kNew{
    QStringLiteral("new"),
    QStringLiteral("write a fresh layout (.PL4 or .plk), plain or from a style"),
    {QStringLiteral("LAYOUT")},
    {kStyle},
    QStringLiteral("Writes a layout holding the default Default, Mouse Over and Mouse Down\n"
                   "buttons, or with --style the three buttons of a built-in style: a .plk\n"
                   "layout document for a name ending in .plk, else a .PL4 layout file. An\n"
                   "existing file of that name is replaced. An unknown style is a usage\n"
                   "error (exit status 2) whose message lists the styles. A style holding\n"
                   "what a .PL4 file cannot keep (text outside Windows-1252, a font file,\n"
                   "SmoothEdges) is written only as a .plk document: a .PL4 name is a\n"
                   "usage error that names what would be lost.\n"),
    RunNew};

const bool registered = RegisterCommand(kNew);

} // namespace
} // namespace plk::cli
