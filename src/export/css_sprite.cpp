#include "css_sprite.h"

#include "button_file_name.h"
#include "css_page.h"
#include "sprite_sheet.h"

namespace plk {

CssSpriteWriter::CssSpriteWriter(const QString& prefix, const QString& extension, int width,
                                 int height, THtmlOrientation orientation, int scale,
                                 TLineSink page, TLineSink buttonRules, const QString& language)
    : prefix_(prefix), extension_(extension), scale_(scale), add_(std::move(page)),
      rules_(std::move(buttonRules)) {
    const QString display = orientation == THtmlOrientation::Horizontal
                                ? QStringLiteral("inline-block")
                                : QStringLiteral("block");
    // The sprite is sized to the button, three states high, whatever scale
    // it was drawn at; the link is one state's window onto it.
    const QString link =
        QStringLiteral(".buttons a { display: %1; position: relative; width: %2px; height: %3px; "
                       "vertical-align: top; background-repeat: no-repeat; "
                       "background-position: 0 0; background-size: %2px %4px; }")
            .arg(display)
            .arg(width)
            .arg(height)
            .arg(3 * height);
    const QString opening[] = {
        link,
        // Over under the pointer and on the keyboard's focus; down while
        // pressed (or touched) and for the page's own button, which comes
        // last so that it wins over both.
        QStringLiteral(".buttons a:hover, .buttons a:focus-visible "
                       "{ background-position: 0 -%1px; }")
            .arg(height),
        QStringLiteral(".buttons a:active, .buttons a[aria-current=\"page\"] "
                       "{ background-position: 0 -%1px; }")
            .arg(2 * height),
        // Read by screen readers and found by the browser's search, not seen.
        QStringLiteral(".buttons .label { position: absolute; width: 1px; height: 1px; "
                       "overflow: hidden; clip-path: inset(50%); white-space: nowrap; }"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<nav class=\"buttons\">"),
    };
    for (const QString& line : CssPageHead(language))
        add_(line);
    for (const QString& line : opening)
        add_(line);
}

QString CssSpriteWriter::Background(const TButtonFileName& name, QChar quote) const {
    const auto url = [&](int scale) {
        return QStringLiteral("url(") + quote +
               FileUrl(name.Image(QLatin1String(kSpriteWord), extension_, scale)) + quote +
               QLatin1Char(')');
    };
    QString declarations = QStringLiteral("background-image: ") + url(1) + QLatin1Char(';');
    if (scale_ > 1) {
        // Browsers that know no image-set() keep the plain sprite above.
        // Put together by hand: a percent-encoded name holds "%3F" and the
        // like, which QString::arg would take for its own markers.
        const QString set = QStringLiteral("image-set(") + url(1) + QStringLiteral(" 1x, ") +
                            url(scale_) + QLatin1Char(' ') + QString::number(scale_) +
                            QStringLiteral("x);");
        declarations += QStringLiteral(" background-image: -webkit-") + set +
                        QStringLiteral(" background-image: ") + set;
    }
    return declarations;
}

void CssSpriteWriter::AddButton(int i, const QString& caption) {
    AddButton(i, caption, PlainPageButton(prefix_, i));
}

void CssSpriteWriter::AddButton(int i, const QString& caption, const TPageButton& button) {
    // The hidden text names the link: its caption, else its title, else
    // its place.
    QString name = CaptionAltText(caption).toHtmlEscaped();
    if (name.isEmpty())
        name = button.Title.isEmpty() ? QStringLiteral("Button %1").arg(i + 1)
                                      : button.Title.toHtmlEscaped();
    QString link = QStringLiteral("<a href=\"%1\"").arg(HtmlAttributeText(button.Link, false));
    if (!button.Title.isEmpty())
        link += QStringLiteral(" title=\"%1\"").arg(HtmlAttributeText(button.Title, false));
    if (button.Current) link += QStringLiteral(" aria-current=\"page\"");
    if (rules_) {
        rules_(QStringLiteral(".buttons .sprite%1 { ").arg(i) + Background(button.Name, u'"') +
               QStringLiteral(" }"));
        link += QStringLiteral(" class=\"sprite%1\">").arg(i);
    } else {
        link +=
            QStringLiteral(" style=\"") + Background(button.Name, u'\'') + QStringLiteral("\">");
    }
    add_(link + QStringLiteral("<span class=\"label\">") + name + QStringLiteral("</span></a>"));
}

void CssSpriteWriter::Finish() {
    add_(QStringLiteral("</nav>"));
    add_(QStringLiteral("</body>"));
    add_(QStringLiteral("</html>"));
}

} // namespace plk
