#pragma once
// The HTML page of a multiple export: a table of the Default buttons, each
// linked to a placeholder address, with an optional rollover script that
// swaps in the Mouse Over (and Mouse Down) images. The page's text is a
// fixed format: every literal is written exactly, each line ends with CR LF
// (the last one too), characters are Windows-1252 bytes, no byte-order mark.
#include "button_file_name.h"
#include "caption_lines.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace plk {

enum class THtmlOrientation { Horizontal, Vertical }; // one row; one row per button
enum class TScriptMode { None, Over, OverDown };

// Takes the lines of a page one at a time, without line ends.
using TLineSink = std::function<void(const QString& line)>;

// One button as a page shows it: its files, and where its link goes.
struct TPageButton {
    TButtonFileName Name;
    QString Link = kPlaceholderLink; // as typed; the page escapes it
    QString Title;                   // none when empty
    bool Current = false;            // the page's own button: aria-current, shown pressed
    // A button the numbered page makes from its place alone.
    bool IsPlain() const;
};
// Button `index` with the prefix's numbered names and the placeholder link.
TPageButton PlainPageButton(const QString& prefix, int index);

// `text` for a double-quoted HTML attribute: & < > " ' and control
// characters as character references; with `asciiOnly`, every character
// beyond ASCII too, for a page whose code page may not hold it.
QString HtmlAttributeText(const QString& text, bool asciiOnly);

// The table writers append the table's lines for buttons 0 .. count-1. The
// plain ones link the images; the Over ones add mouse-over and mouse-out
// handlers, the OverDown ones a mouse-down handler as well.
void AddTableHorizontal(QStringList& list, int count, int width, int height,
                        const QString& extension, const QString& prefix);
void AddTableVertical(QStringList& list, int count, int width, int height, const QString& extension,
                      const QString& prefix);
void AddOverTableHorizontal(QStringList& list, int count, int width, int height,
                            const QString& extension, const QString& prefix);
void AddOverTableVertical(QStringList& list, int count, int width, int height,
                          const QString& extension, const QString& prefix);
void AddOverDownTableHorizontal(QStringList& list, int count, int width, int height,
                                const QString& extension, const QString& prefix);
void AddOverDownTableVertical(QStringList& list, int count, int width, int height,
                              const QString& extension, const QString& prefix);

// The page's lines, without line ends. At a `scale` above 1 every image
// tag also offers its "@2x" (or "@3x") image in a SRCSET, keeping its
// width and height, and the script swaps that along with the source; at
// scale 1 the page is the plain one.
QStringList ExportHtmlLines(int count, const QString& prefix, const QString& extension, int width,
                            int height, THtmlOrientation orientation, TScriptMode script,
                            int scale = 1);

// The page's bytes: each line and CR LF, in Windows-1252.
QByteArray ExportHtmlBytes(int count, const QString& prefix, const QString& extension, int width,
                           int height, THtmlOrientation orientation, TScriptMode script,
                           int scale = 1);

// One line of the page as the file holds it: Windows-1252 bytes and CR LF.
QByteArray ExportHtmlLine(const QString& line);

// The page of `buttons` (their links, titles, names and the current one):
// of plain buttons of `prefix` only, the page ExportHtmlLines writes.
QStringList ExportHtmlPageLines(const QList<TPageButton>& buttons, const QString& prefix,
                                const QString& extension, int width, int height,
                                THtmlOrientation orientation, TScriptMode script, int scale = 1);

// The same lines as ExportHtmlLines, given to `sink` as the buttons are
// made, so that a batch never holds the whole page: the opening at once,
// then AddButton for buttons 0, 1, 2, ... in order, then Finish with their
// count (at least 1). With a script, whose preload lines come before the
// table, the table itself follows at Finish, made from the count alone;
// the cells of buttons that are not plain (a link, a title, caption names,
// the current one) wait for it in an unnamed temporary file, not in memory.
class ExportHtmlWriter {
public:
    ExportHtmlWriter(const QString& prefix, const QString& extension, int width, int height,
                     THtmlOrientation orientation, TScriptMode script, int scale, TLineSink sink);
    ~ExportHtmlWriter();
    void AddButton(int i);
    void AddButton(int i, const TPageButton& button);
    // Fails only when the waiting cells could not be kept.
    Status Finish(int count);

private:
    class WaitingCells;
    void OpenTable();
    void AddCell(int i, const TPageButton& button);
    std::unique_ptr<WaitingCells> waiting_;

    QString prefix_;
    QString extension_;
    int width_;
    int height_;
    bool horizontal_;
    TScriptMode script_;
    int scale_;
    TLineSink add_;
};

// Writes the page to `fileName` through a temporary file; an existing file is
// replaced. A file that cannot be created gives "Cannot create file %s".
Status WriteExportHtml(const QString& fileName, int count, const QString& prefix,
                       const QString& extension, int width, int height,
                       THtmlOrientation orientation, TScriptMode script, int scale = 1);

// A file name as the pages name it in a URL: blanks, "#", "?", "%" and the
// like percent-encoded, so that a prefix such as "a#" or "a?b" still names
// the file, not a place in the page or a query.
QString FileUrl(const QString& fileName);

// "NAME@2x.png 2x": the srcset candidate of the image `name` (prefix, state
// word, index, extension) at `scale`, its file name percent-encoded so that
// blanks and commas cannot split the list.
QString SrcsetCandidate(const QString& prefix, const QString& word, int index,
                        const QString& extension, int scale);

} // namespace plk
