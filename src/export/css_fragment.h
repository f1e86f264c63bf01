#pragma once
// The CSS page as a fragment to paste into a site: a style sheet
// (PREFIX.css) and the buttons' HTML (PREFIX-snippet.html), holding no
// style element, no style attribute and no script, so that the buttons work
// under a strict Content-Security-Policy (default-src 'self'). The fragment
// is the page split, so that it shows the same buttons: the page's style
// rules become the style sheet, its nav of links the snippet.
#include "html_page.h"

#include <QString>

namespace plk {

// prefix + ".css" and prefix + "-snippet.html".
QString ExportStyleSheetName(const QString& prefix);
QString ExportSnippetName(const QString& prefix);

// Takes the lines of a CSS page (CssPageWriter, or CssSpriteWriter with its
// button rules given to StyleSheet()) and gives each to the file it belongs
// to: what the page's style element holds to `styleSheet`, its nav to
// `snippet`, after a comment that says which style sheet to link; the rest
// of the page (head, body, the style element itself) is left out.
class CssFragmentSplitter {
public:
    CssFragmentSplitter(const QString& prefix, TLineSink styleSheet, TLineSink snippet);
    void operator()(const QString& pageLine);
    // The style sheet itself, for rules that come with the buttons.
    const TLineSink& StyleSheet() const { return styleSheet_; }

private:
    enum class Part { Outside, Style, Nav };
    Part part_ = Part::Outside;
    TLineSink styleSheet_;
    TLineSink snippet_;
};

} // namespace plk
