/*
 * Sorts the lines of a CSS page, given one at a time in page order, into a style sheet and an HTML
 * snippet. The constructor sends the snippet its opening comment at once; after that the current
 * part of the page decides whether a line goes to a sink or is dropped.
 */
#include "css_fragment.h"

namespace plk {

QString ExportStyleSheetName(const QString& prefix) {
    return prefix + QStringLiteral(".css");
}

QString ExportSnippetName(const QString& prefix) {
    return prefix + QStringLiteral("-snippet.html");
}

CssFragmentSplitter::CssFragmentSplitter(const QString& prefix, TLineSink styleSheet,
                                         TLineSink snippet)
    : styleSheet_(std::move(styleSheet)), snippet_(std::move(snippet)) {
    // "--" may not stand inside a comment; a prefix holding it is named
    // with its hyphens apart.
    QString sheet = FileUrl(ExportStyleSheetName(prefix));
    // %2D is the hyphen in URL form, so the address still names the same file: "a--b.css" is shown
    // as "a-%2Db.css".
    sheet.replace(QStringLiteral("--"), QStringLiteral("-%2D"));
    snippet_(QStringLiteral("<!-- Plakorin buttons: put <link rel=\"stylesheet\" href=\"%1\"> "
                            "in the page's head. -->")
                 .arg(sheet));
}

void CssFragmentSplitter::operator()(const QString& line) {
    switch (part_) {
    case Part::Outside:
        // The style tags must stand alone on their lines to be recognised; the nav's opening tag
        // is matched by its start because attributes follow.
        if (line == QLatin1String("<style>")) {
            part_ = Part::Style;
        } else if (line.startsWith(QLatin1String("<nav"))) {
            part_ = Part::Nav;
            snippet_(line);
        }
        return;
    case Part::Style:
        if (line == QLatin1String("</style>"))
            part_ = Part::Outside;
        else
            styleSheet_(line);
        return;
    case Part::Nav:
        // Passed on before the test, so that the snippet gets its closing tag too.
        snippet_(line);
        if (line == QLatin1String("</nav>")) part_ = Part::Outside;
        return;
    }
}

} // namespace plk
