/*
 * Writes an HTML page of image links whose style rules switch between a button's images.
 * CssPageWriter does the work and hands each line to a sink: the constructor sends the opening up
 * to the nav, AddButton sends one line per button, and Finish closes the page, so it has to come
 * last. The CssPageLines functions collect those lines in a list, CssPageBytes turns them into the
 * file's bytes, and WriteCssPage saves them.
 */
#include "css_page.h"

#include "caption_lines.h"
#include "html_page.h"
#include "model/button_layout.h"
#include "model/control_ranges.h"
#include "model/document_extras.h"
#include "multi_export_settings.h"
#include "page_language.h"
#include "platform/imaging/image_writer.h"

namespace plk {

namespace {

// One image of a button in `state`: class, sources, size, alt text.
QString ImageTag(const TButtonFileName& name, const QString& extension, int state,
                 const QString& className, int width, int height, int scale, const QString& alt) {
    // The word picks the file, while the class is given separately, because the current button
    // shows its "down" image under another class.
    const QString word = StateWord(state);
    QString tag = QStringLiteral("<img class=\"%1\" src=\"%2\"")
                      .arg(className, FileUrl(name.Image(word, extension)));
    if (scale > 1)
        tag += QStringLiteral(" srcset=\"%1 %2x\"")
                   .arg(FileUrl(name.Image(word, extension, scale)))
                   .arg(scale);
    // Width and height are those of scale 1 at any scale, so a denser image takes the same room.
    // The alt text goes in last, so that a "%1" in a caption is not taken for a place marker.
    return tag + QStringLiteral(" width=\"%1\" height=\"%2\" alt=\"%3\">")
                     .arg(width)
                     .arg(height)
                     .arg(alt);
}

} // namespace

QString CssHtmlOpening(const QString& language) {
    // The captions' language is not known: a page declared English would
    // have screen readers speak Chinese or Arabic captions as English.
    if (language.isEmpty()) return QStringLiteral("<html>");
    return QStringLiteral("<html lang=\"%1\" dir=\"%2\">")
        .arg(language,
             IsRightToLeftLanguage(language) ? QStringLiteral("rtl") : QStringLiteral("ltr"));
}

QStringList CssPageHead(const QString& language) {
    // The style element is left open for the caller to add its rules and close.
    // CssFragmentSplitter looks for "<style>" as a whole line, so it must keep a line to itself.
    return {
        QStringLiteral("<!DOCTYPE html>"),
        CssHtmlOpening(language),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
        QStringLiteral("<title>Plakorin Generated Document</title>"),
        QStringLiteral("<style>"),
    };
}

QString CaptionAltText(const QString& line) {
    // As the button shows them: line 1 cut to its field, line 2 trimmed first.
    const QString caption = SplitCaptionFields(line).Caption;
    const QString text1 = FirstCharacters(CaptionText1(caption), ranges::kTextLength).trimmed();
    const QString text2 = FirstCharacters(CaptionText2(caption).trimmed(), ranges::kTextLength);
    // With one text empty the sum is just the other, without a stray blank; with both empty it is
    // "", which AddButton checks for.
    return text1.isEmpty() || text2.isEmpty() ? text1 + text2 : text1 + QLatin1Char(' ') + text2;
}

CssPageWriter::CssPageWriter(const QString& prefix, const QString& extension, int width, int height,
                             THtmlOrientation orientation, int scale, TLineSink sink,
                             const QString& language)
    : prefix_(prefix), extension_(extension), width_(width), height_(height), scale_(scale),
      add_(std::move(sink)) {
    // The zero line height keeps the text line's spacing from adding room around the images. In a
    // column, max-content keeps the link as wide as its image, so that the pointer beside a button
    // does not set off :hover.
    const QString linkBox =
        orientation == THtmlOrientation::Horizontal
            ? QStringLiteral(".buttons a { display: inline-block; line-height: 0; }")
            : QStringLiteral(".buttons a { display: block; width: max-content; line-height: 0; }");
    // The order of the rules matters: the :hover and :active rules weigh the same, so the later
    // one wins. A pressed button is usually under the pointer as well, and the :active rules must
    // come last to hide its "over" image.
    const QString opening[] = {
        linkBox,
        QStringLiteral(".buttons img { border: 0; }"),
        // Default shows; over under the pointer and on the keyboard's
        // focus; down while pressed (or touched).
        QStringLiteral(".buttons .over, .buttons .down, .buttons a:hover .default, "
                       ".buttons a:focus-visible .default { display: none; }"),
        QStringLiteral(
            ".buttons a:hover .over, .buttons a:focus-visible .over { display: inline; }"),
        QStringLiteral(".buttons a:active .default, .buttons a:active .over { display: none; }"),
        QStringLiteral(".buttons a:active .down { display: inline; }"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<nav class=\"buttons\">"),
    };
    // The lines go to add_, since `sink` has been moved from by now.
    for (const QString& line : CssPageHead(language))
        add_(line);
    for (const QString& line : opening)
        add_(line);
}

void CssPageWriter::AddButton(int i, const QString& caption) {
    AddButton(i, caption, PlainPageButton(prefix_, i));
}

void CssPageWriter::AddButton(int i, const QString& caption, const TPageButton& button) {
    // Escaped once here, as ImageTag puts it in unchanged. Link and title are taken from `button`;
    // any in the caption line's own tab fields are not used here.
    const QString alt = CaptionAltText(caption).toHtmlEscaped();
    QString line = QStringLiteral("<a href=\"%1\"").arg(HtmlAttributeText(button.Link, false));
    if (!button.Title.isEmpty())
        line += QStringLiteral(" title=\"%1\"").arg(HtmlAttributeText(button.Title, false));
    // A link of images with no alt text would have no name a screen reader
    // can say: it is called by its title, else by its place.
    if (alt.isEmpty())
        line += QStringLiteral(" aria-label=\"%1\"")
                    .arg(button.Title.isEmpty() ? QStringLiteral("Button %1").arg(i + 1)
                                                : HtmlAttributeText(button.Title, false));
    if (button.Current) line += QStringLiteral(" aria-current=\"page\"");
    line += QLatin1Char('>');
    // No display rule names the class "current", so this image stays visible under the pointer, on
    // focus and while pressed. The other buttons carry their state words as classes, which the
    // rules in the constructor must match.
    if (button.Current)
        line += ImageTag(button.Name, extension_, bstDown, QStringLiteral("current"), width_,
                         height_, scale_, alt);
    else
        for (int state : {bstDefault, bstOver, bstDown})
            line += ImageTag(button.Name, extension_, state, StateWord(state), width_, height_,
                             scale_, alt);
    // The link goes out as a single line, so the images have no line break between them, which
    // inline layout would treat as a blank.
    add_(line + QStringLiteral("</a>"));
}

void CssPageWriter::Finish() {
    // CssFragmentSplitter ends the snippet at this exact line.
    add_(QStringLiteral("</nav>"));
    add_(QStringLiteral("</body>"));
    add_(QStringLiteral("</html>"));
}

QByteArray CssPageLine(const QString& line) {
    // UTF-8 is what the page's meta element declares, so the two must change together.
    return line.toUtf8() + '\n';
}

QStringList CssPageLines(const QStringList& captions, const QString& prefix,
                         const QString& extension, int width, int height,
                         THtmlOrientation orientation, int scale, const QString& language) {
    QStringList list;
    // The sink refers to `list`, which is declared first and so outlives the writer.
    CssPageWriter page(
        prefix, extension, width, height, orientation, scale,
        [&list](const QString& line) { list << line; }, language);
    for (int i = 0; i < captions.size(); ++i)
        page.AddButton(i, captions[i]);
    page.Finish();
    return list;
}

QStringList CssPageLines(const QStringList& captions, const QList<TPageButton>& buttons,
                         const QString& extension, int width, int height,
                         THtmlOrientation orientation, int scale, const QString& language) {
    QStringList list;
    // The prefix may be empty, because the AddButton that takes a TPageButton gets its file names
    // from button.Name.
    CssPageWriter page(
        QString(), extension, width, height, orientation, scale,
        [&list](const QString& line) { list << line; }, language);
    // `buttons` must hold at least as many entries as `captions`: both are read at the same index,
    // and the lengths are not compared.
    for (int i = 0; i < captions.size(); ++i)
        page.AddButton(i, captions[i], buttons[i]);
    page.Finish();
    return list;
}

QByteArray CssPageBytes(const QStringList& captions, const QString& prefix,
                        const QString& extension, int width, int height,
                        THtmlOrientation orientation, int scale, const QString& language) {
    QByteArray bytes;
    for (const QString& line :
         CssPageLines(captions, prefix, extension, width, height, orientation, scale, language))
        bytes += CssPageLine(line);
    return bytes;
}

Status WriteCssPage(const QString& fileName, const QStringList& captions, const QString& prefix,
                    const QString& extension, int width, int height, THtmlOrientation orientation,
                    int scale) {
    // No language is passed on, so a page written this way opens with a plain <html>.
    return WriteImageFile(
        fileName, CssPageBytes(captions, prefix, extension, width, height, orientation, scale));
}

} // namespace plk
