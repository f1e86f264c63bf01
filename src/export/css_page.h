#pragma once
// The CSS page of a multiple export: an HTML5 page in UTF-8 with one link
// per caption, each holding the button's Default, Mouse Over and Mouse Down
// images; a small style block shows the one that fits the pointer (:hover,
// :active), so the page needs no script. Every image carries the caption as
// its alt text and the button's width and height; at a scale above 1 each
// also offers its "@2x" (or "@3x") image through srcset. Lines end with LF.
// The page declares no language unless given a language tag, which it
// then declares with its reading direction (lang="ar" dir="rtl").
#include "html_page.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plk {

// The page's <html> element: lang and dir from a language tag
// (page_language.h); no tag declares none.
QString CssHtmlOpening(const QString& language);
// The lines of both CSS pages (with images or sprites) up to their <style>.
QStringList CssPageHead(const QString& language);

// The alt text of a caption line: its two texts, trimmed, joined by a blank
// (the caption field alone of a line with a link).
QString CaptionAltText(const QString& captionLine);

// The page's lines, without line ends. `captions`: the caption lines, one
// button each; `extension` with its dot.
QStringList CssPageLines(const QStringList& captions, const QString& prefix,
                         const QString& extension, int width, int height,
                         THtmlOrientation orientation, int scale, const QString& language = {});
// The same with each button's link, title, names and the current one.
QStringList CssPageLines(const QStringList& captions, const QList<TPageButton>& buttons,
                         const QString& extension, int width, int height,
                         THtmlOrientation orientation, int scale, const QString& language = {});

// One line of the page as the file holds it: UTF-8 and LF.
QByteArray CssPageLine(const QString& line);

// The same lines as CssPageLines, given to `sink` as the buttons are made:
// the opening at once, then AddButton for buttons 0, 1, 2, ... in order,
// then Finish.
class CssPageWriter {
public:
    CssPageWriter(const QString& prefix, const QString& extension, int width, int height,
                  THtmlOrientation orientation, int scale, TLineSink sink,
                  const QString& language = {});
    void AddButton(int i, const QString& captionLine);
    // With the button's link, title and names; the current button holds
    // its Mouse Down image alone, so it stays pressed.
    void AddButton(int i, const QString& captionLine, const TPageButton& button);
    void Finish();

private:
    QString prefix_;
    QString extension_;
    int width_;
    int height_;
    int scale_;
    TLineSink add_;
};

// The page's bytes: each line and LF, in UTF-8.
QByteArray CssPageBytes(const QStringList& captions, const QString& prefix,
                        const QString& extension, int width, int height,
                        THtmlOrientation orientation, int scale, const QString& language = {});

// Writes the page through a temporary file; an existing file is replaced.
// A file that cannot be created gives "Cannot create file %s".
Status WriteCssPage(const QString& fileName, const QStringList& captions, const QString& prefix,
                    const QString& extension, int width, int height, THtmlOrientation orientation,
                    int scale);

} // namespace plk
