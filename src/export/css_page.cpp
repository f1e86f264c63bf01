/*
 * Builds the CSS page of a multiple export and writes it to a file. WriteCssPage takes its bytes
 * from CssPageBytes, which encodes the lines of CssPageLines; those come from a fixed head, one
 * link per caption and a fixed end. Each link holds three images made by ImageTag, and the style
 * rules choose between them by class, so the class words and the rules must change together.
 */
#include "css_page.h"

#include "caption_lines.h"
#include "model/button_layout.h"
#include "model/control_ranges.h"
#include "multi_export_settings.h"
#include "platform/imaging/image_writer.h"

#include <QUrl>

namespace plk {

namespace {

// A file name as a URL path: blanks, "#", "?", "%" and the like escaped.
QString Url(const QString& fileName) {
    // The "@" is kept for names with "@2x". A "/" is escaped too, so this takes a bare file name
    // and not a path. The result is plain ASCII, which fromLatin1 carries over unchanged.
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName, "@"));
}

// One image of button `index` in `state`: class, sources, size, alt text.
QString ImageTag(const QString& prefix, const QString& extension, int index, int state, int width, int height,
                 int scale, const QString& alt) {
    // Both values go in through one arg call, so an escape such as %20 in the URL is not taken for
    // a placeholder.
    QString tag = QStringLiteral("<img class=\"%1\" src=\"%2\"")
                      .arg(StateWord(state), Url(ExportImageName(prefix, state, index, extension)));
    if (scale > 1)
        tag += QStringLiteral(" srcset=\"%1 %2x\"")
                   .arg(Url(ExportImageName(prefix, state, index, extension, scale)))
                   .arg(scale);
    // The alt text goes in last, so a caption that holds "%1" stays as typed. It must arrive
    // escaped for HTML.
    return tag + QStringLiteral(" width=\"%1\" height=\"%2\" alt=\"%3\">").arg(width).arg(height).arg(alt);
}

} // namespace

QString CaptionAltText(const QString& line) {
    // As the button shows them: line 1 cut to its field, line 2 trimmed first.
    const QString text1 = CaptionText1(line).left(ranges::kTextLength).trimmed();
    // Trimming before the cut keeps leading blanks from using up the length allowed.
    const QString text2 = CaptionText2(line).trimmed().left(ranges::kTextLength);
    // The blank is added only between two texts: "Save{}Now" gives "Save Now", while "{}Now" gives
    // "Now".
    return text1.isEmpty() || text2.isEmpty() ? text1 + text2 : text1 + QLatin1Char(' ') + text2;
}

QStringList CssPageLines(const QStringList& captions, const QString& prefix, const QString& extension,
                         int width, int height, THtmlOrientation orientation, int scale) {
    // Zero line height keeps the text line from adding space around the images. A vertical link is
    // sized to its content, since a plain block would stretch across the page and react to the
    // pointer beside the button.
    const QString linkBox = orientation == THtmlOrientation::Horizontal
                                ? QStringLiteral(".buttons a { display: inline-block; line-height: 0; }")
                                : QStringLiteral(".buttons a { display: block; width: max-content; line-height: 0; }");
    // The order of the style rules matters. A pressed link is normally hovered as well, and the
    // :hover and :active rules weigh the same, so the :active ones win only by standing later.
    QStringList list{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"en\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
        QStringLiteral("<title>Plakorin Generated Document</title>"),
        QStringLiteral("<style>"),
        linkBox,
        QStringLiteral(".buttons img { border: 0; }"),
        // Default shows; over under the pointer; down while pressed.
        QStringLiteral(".buttons .over, .buttons .down, .buttons a:hover .default { display: none; }"),
        QStringLiteral(".buttons a:hover .over { display: inline; }"),
        QStringLiteral(".buttons a:active .default, .buttons a:active .over { display: none; }"),
        QStringLiteral(".buttons a:active .down { display: inline; }"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<nav class=\"buttons\">"),
    };
    for (int i = 0; i < captions.size(); ++i) {
        // Escaped once here for all three images, so quotes or "<" in a caption cannot end the
        // attribute or open a tag.
        const QString alt = CaptionAltText(captions[i]).toHtmlEscaped();
        QString line = QStringLiteral("<a href=\"your_link_here.html\">");
        for (int state : {bstDefault, bstOver, bstDown})
            line += ImageTag(prefix, extension, i, state, width, height, scale, alt);
        list << line + QStringLiteral("</a>");
    }
    list << QStringLiteral("</nav>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return list;
}

QByteArray CssPageBytes(const QStringList& captions, const QString& prefix, const QString& extension,
                        int width, int height, THtmlOrientation orientation, int scale) {
    QByteArray bytes;
    // UTF-8 must match the charset the page declares in its head.
    for (const QString& line : CssPageLines(captions, prefix, extension, width, height, orientation, scale))
        bytes += line.toUtf8() + '\n';
    return bytes;
}

Status WriteCssPage(const QString& fileName, const QStringList& captions, const QString& prefix,
                    const QString& extension, int width, int height, THtmlOrientation orientation,
                    int scale) {
    return WriteImageFile(fileName,
                          CssPageBytes(captions, prefix, extension, width, height, orientation, scale));
}

} // namespace plk
