/*
 * Builds the HTML page of exported buttons line by line: a table of image links and, when a script
 * mode is chosen, a rollover script ahead of it. Two routes share the same cell and script
 * helpers: ExportHtmlLines gathers the page in a list, while ExportHtmlWriter hands each line to a
 * sink as buttons arrive. The writer is driven by its constructor, then AddButton from 0 upward,
 * then Finish. With a script, cells that cannot be rebuilt from prefix and number wait in
 * WaitingCells until Finish. ExportHtmlBytes and WriteExportHtml turn the list route's lines into
 * bytes and a file.
 */
#include "html_page.h"

#include "platform/ansi_text.h"
#include "platform/imaging/image_writer.h"

#include "platform/safe_file.h"

#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace plk {

namespace {

QString N(int v) {
    return QString::number(v);
}

// A(i): the opening of the cell and of its link. The current button
// stays pressed: it has no rollover handlers.
QString CellOpening(int i, const TPageButton& button, TScriptMode script) {
    // Link and title are escaped with asciiOnly set, so they reach the Windows-1252 conversion as
    // plain ASCII. The escaping also turns line breaks into references, which keeps the cell on
    // one line.
    QString a = QStringLiteral("<TD><A HREF=\"") + HtmlAttributeText(button.Link, true) +
                QStringLiteral("\"");
    if (!button.Title.isEmpty())
        a += QStringLiteral(" TITLE=\"") + HtmlAttributeText(button.Title, true) +
             QStringLiteral("\"");
    // Returning here leaves out the mouse handlers but keeps the title, so the Mouse Down image
    // chosen by CellImage is not swapped away.
    if (button.Current) return a + QStringLiteral(" aria-current=\"page\">");
    const TButtonFileName& name = button.Name;
    if (script != TScriptMode::None) {
        // The names run against intuition: imgOff shows the over image and imgOn brings the
        // default one back. Both functions, as AddScriptClosing writes them, declare only imgName,
        // so the second argument has no effect on the swap.
        a += QStringLiteral(" onMouseOver=\"imgOff('img") + N(i) + QStringLiteral("','") +
             name.For(QStringLiteral("over")) + QStringLiteral("')\" onMouseOut=\"imgOn('img") +
             N(i) + QStringLiteral("','") + name.For(QStringLiteral("general")) +
             QStringLiteral("')\"");
    }
    if (script == TScriptMode::OverDown) {
        a += QStringLiteral(" onMouseDown=\"imgDown('img") + N(i) + QStringLiteral("','") +
             name.For(QStringLiteral("down")) + QStringLiteral("')\"");
    }
    return a + QStringLiteral(">");
}

// Gives a single candidate, the scaled file and its density, such as "2x" for scale 2. The 1x
// image is not listed because SRC already stands for it.
QString Srcset(const TButtonFileName& name, const QString& word, const QString& extension,
               int scale) {
    return FileUrl(name.Image(word, extension, scale)) + QStringLiteral(" %1x").arg(scale);
}

// B(i): the image, the end of the link and of the cell. The current
// button shows its Mouse Down image.
QString CellImage(int i, const TPageButton& button, int width, int height, const QString& extension,
                  TScriptMode script, int scale) {
    const QString word = button.Current ? QStringLiteral("down") : QStringLiteral("default");
    // The script reaches the image as document[imgName], so this name must equal the 'img' plus
    // number that CellOpening passes to the handlers. Without a script nothing looks the image up
    // and the name is left out.
    const QString name = script == TScriptMode::None
                             ? QString()
                             : QStringLiteral("NAME=\"img") + N(i) + QStringLiteral("\" ");
    const QString srcset = scale > 1 ? QStringLiteral(" SRCSET=\"") +
                                           Srcset(button.Name, word, extension, scale) +
                                           QStringLiteral("\"")
                                     : QString();
    // The uneven case, the blank in "HEIGHT =" and the missing blank before BORDER are part of the
    // fixed page text; tidying them changes the bytes of every exported page.
    return QStringLiteral("<IMG ") + name + QStringLiteral("ALIGN=LEFT SRC=\"") +
           FileUrl(button.Name.Image(word, extension)) + QStringLiteral("\"") + srcset +
           QStringLiteral(" Width=\"") + N(width) + QStringLiteral("\" HEIGHT =\"") + N(height) +
           QStringLiteral("\"BORDER=0></A></TD>");
}

// ExportHtmlWriter writes the same table through OpenTable, AddCell and Finish, so a change to the
// rows or their order here has to be made there too.
void AddTable(QStringList& list, int count, int width, int height, const QString& extension,
              const QString& prefix, THtmlOrientation orientation, TScriptMode script,
              int scale = 1) {
    list << QStringLiteral("<TABLE BORDER=0>");
    const bool horizontal = orientation == THtmlOrientation::Horizontal;
    // A horizontal table has one row around all cells, a vertical one a row around each. With
    // count 0 the horizontal table still gets its empty row.
    if (horizontal) list << QStringLiteral("<TR>");
    for (int i = 0; i < count; ++i) {
        if (!horizontal) list << QStringLiteral("<TR>");
        const TPageButton button = PlainPageButton(prefix, i);
        list << CellOpening(i, button, script)
             << CellImage(i, button, width, height, extension, script, scale);
        if (!horizontal) list << QStringLiteral("</TR>");
    }
    if (horizontal) list << QStringLiteral("</TR>");
    list << QStringLiteral("</TABLE>");
}

// A SRCSET outweighs SRC, so at a scale above 1 the script swaps both.
// The script comes in three pieces, so that a page written as its buttons
// are made can give each button's preload lines in turn.
void AddScriptOpening(const TLineSink& add) {
    // The brace opened by the last of these lines stays open across all preload lines and is
    // closed by the first line of AddScriptClosing, so the three pieces only form a valid script
    // in that order.
    add(QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">"));
    add(QStringLiteral("<!--"));
    add(QStringLiteral("if (document.images) {"));
}

// The images the script shows: a mouse-over script never shows the down
// image, which may not have been written, so it does not ask for it.
void AddPreload(const TLineSink& add, int i, int width, int height, const QString& extension,
                const TButtonFileName& name, TScriptMode script, int scale) {
    // For button 0 at 100 by 30 the lines begin img0default=new Image(100,30); and then set
    // img0default.src. The variable name is the image's NAME plus the state word, which is what
    // the eval calls in the closing piece put together again.
    const QString size = QStringLiteral("=new Image(") + N(width) + QStringLiteral(",") +
                         N(height) + QStringLiteral(");");
    constexpr const char* kWords[] = {"default", "over", "down"};
    // The count cuts kWords from the end, so "down" must stay last: 2 gives default and over, 3
    // adds down.
    const int shown = script == TScriptMode::OverDown ? 3 : 2;
    for (int w = 0; w < shown; ++w) {
        const char* word = kWords[w];
        const QString image = QStringLiteral("img") + N(i) + QLatin1String(word);
        add(image + size);
        add(image + QStringLiteral(".src=\"") +
            FileUrl(name.Image(QLatin1String(word), extension)) + QStringLiteral("\";"));
        if (scale > 1)
            add(image + QStringLiteral(".srcset=\"") +
                Srcset(name, QLatin1String(word), extension, scale) + QStringLiteral("\";"));
    }
    add(QString());
}

void AddScriptClosing(const TLineSink& add, TScriptMode script, int scale) {
    // The leading brace ends the preload block. With imgName "img3", eval reads img3default.src,
    // the address of the preloaded image, and assigns it to the tag named img3.
    for (const char* line : {"}", "", "function imgOn(imgName) {", "if (document.images) {",
                             "document[imgName].src=eval (imgName + \"default.src\");"})
        add(QLatin1String(line));
    // Without this line a scaled page would go on showing the old picture, since the browser
    // prefers the tag's unchanged srcset to the new src.
    if (scale > 1)
        add(QStringLiteral("document[imgName].srcset=eval (imgName + \"default.srcset\");"));
    for (const char* line : {"}", "}", "function imgOff(imgName) {", "if (document.images) {",
                             "document[imgName].src=eval (imgName +\"over.src\");"})
        add(QLatin1String(line));
    if (scale > 1)
        add(QStringLiteral("document[imgName].srcset=eval (imgName + \"over.srcset\");"));
    add(QStringLiteral("}"));
    add(QStringLiteral("}"));
    // Written only in the mode whose cells call imgDown and whose preload lines define the "down"
    // variables it reads.
    if (script == TScriptMode::OverDown) {
        add(QStringLiteral("function imgDown(imgName) {"));
        add(QStringLiteral("if (document.images) {"));
        add(QStringLiteral("document[imgName].src=eval (imgName + \"down.src\");"));
        if (scale > 1)
            add(QStringLiteral("document[imgName].srcset=eval (imgName + \"down.srcset\");"));
        add(QStringLiteral("}"));
        add(QStringLiteral("}"));
    }
    // Ends the HTML comment begun in AddScriptOpening; the slashes make the line a comment to the
    // script as well.
    add(QStringLiteral("// -->"));
    add(QStringLiteral("</SCRIPT>"));
}

void AddScript(QStringList& list, int count, int width, int height, const QString& extension,
               const QString& prefix, TScriptMode script, int scale) {
    // Adapts the list to the sink the script pieces expect, so both routes share one script text.
    // It holds the list by reference and is used only within this call.
    const TLineSink add = [&list](const QString& line) { list << line; };
    AddScriptOpening(add);
    for (int i = 0; i < count; ++i)
        AddPreload(add, i, width, height, extension, PlainPageButton(prefix, i).Name, script,
                   scale);
    AddScriptClosing(add, script, scale);
}

// This line also closes the head, so the script has to be written before it.
void AddPageOpening(const TLineSink& add) {
    add(QStringLiteral("<TITLE>Plakorin Generated Document</TITLE></HEAD>"));
    add(QStringLiteral("<BODY>"));
    add(QString());
}

void AddPageClosing(const TLineSink& add) {
    add(QString());
    add(QStringLiteral("</BODY>"));
    add(QStringLiteral("</HTML>"));
}

} // namespace

void AddTableHorizontal(QStringList& list, int count, int width, int height,
                        const QString& extension, const QString& prefix) {
    AddTable(list, count, width, height, extension, prefix, THtmlOrientation::Horizontal,
             TScriptMode::None);
}

void AddTableVertical(QStringList& list, int count, int width, int height, const QString& extension,
                      const QString& prefix) {
    AddTable(list, count, width, height, extension, prefix, THtmlOrientation::Vertical,
             TScriptMode::None);
}

void AddOverTableHorizontal(QStringList& list, int count, int width, int height,
                            const QString& extension, const QString& prefix) {
    AddTable(list, count, width, height, extension, prefix, THtmlOrientation::Horizontal,
             TScriptMode::Over);
}

void AddOverTableVertical(QStringList& list, int count, int width, int height,
                          const QString& extension, const QString& prefix) {
    AddTable(list, count, width, height, extension, prefix, THtmlOrientation::Vertical,
             TScriptMode::Over);
}

void AddOverDownTableHorizontal(QStringList& list, int count, int width, int height,
                                const QString& extension, const QString& prefix) {
    AddTable(list, count, width, height, extension, prefix, THtmlOrientation::Horizontal,
             TScriptMode::OverDown);
}

void AddOverDownTableVertical(QStringList& list, int count, int width, int height,
                              const QString& extension, const QString& prefix) {
    AddTable(list, count, width, height, extension, prefix, THtmlOrientation::Vertical,
             TScriptMode::OverDown);
}

QString FileUrl(const QString& fileName) {
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName, "@"));
}

QString SrcsetCandidate(const QString& prefix, const QString& word, int index,
                        const QString& extension, int scale) {
    return Srcset(PlainPageButton(prefix, index).Name, word, extension, scale);
}

bool TPageButton::IsPlain() const {
    // Prefix and Index are not compared. A button counted as plain may be rebuilt by
    // ExportHtmlWriter::Finish from the writer's own prefix and the button's place, so its names
    // must already match those.
    return Name.Stem.isEmpty() && Link == kPlaceholderLink && Title.isEmpty() && !Current;
}

TPageButton PlainPageButton(const QString& prefix, int index) {
    TPageButton button;
    button.Name.Prefix = prefix;
    button.Name.Index = index;
    return button;
}

// Works in one pass over the source, so the ampersands of references it has written are never
// escaped again. A tab becomes "&#9;" in either mode; an accented letter is kept unless asciiOnly
// is set.
QString HtmlAttributeText(const QString& text, bool asciiOnly) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'&')
            out += QStringLiteral("&amp;");
        else if (u == u'<')
            out += QStringLiteral("&lt;");
        else if (u == u'>')
            out += QStringLiteral("&gt;");
        else if (u == u'"')
            out += QStringLiteral("&quot;");
        else if (u == u'\'')
            out += QStringLiteral("&#39;");
        else if (u < 0x20 || u == 0x7F || (asciiOnly && u > 0x7F)) {
            // A character beyond the first plane is one reference, not two.
            char32_t code = u;
            // Surrogates get here only with asciiOnly. The pair D83D DE00 is joined into 1F600 and
            // written as "&#128512;"; the increment inside the call steps over the low half so
            // that it is not written a second time.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, text[++i]);
            out += QStringLiteral("&#%1;").arg(uint(code));
        } else
            out += c;
    }
    return out;
}

QStringList ExportHtmlLines(int count, const QString& prefix, const QString& extension, int width,
                            int height, THtmlOrientation orientation, TScriptMode script,
                            int scale) {
    QStringList list{QStringLiteral("<HTML>"), QStringLiteral("<HEAD>")};
    const TLineSink add = [&list](const QString& line) { list << line; };
    if (script != TScriptMode::None)
        AddScript(list, count, width, height, extension, prefix, script, scale);
    AddPageOpening(add);
    using Writer = void (*)(QStringList&, int, int, int, const QString&, const QString&);
    // [script mode][orientation]
    static constexpr Writer kWriters[3][2] = {
        {AddTableHorizontal, AddTableVertical},
        {AddOverTableHorizontal, AddOverTableVertical},
        {AddOverDownTableHorizontal, AddOverDownTableVertical},
    };
    // The six table writers take no scale, so a scaled page calls AddTable directly; both branches
    // end in the same function.
    if (scale > 1)
        AddTable(list, count, width, height, extension, prefix, orientation, script, scale);
    else
        kWriters[int(script)][orientation == THtmlOrientation::Vertical](list, count, width, height,
                                                                         extension, prefix);
    AddPageClosing(add);
    return list;
}

// The cells of the buttons that are not plain, kept in an unnamed
// temporary file until the table follows the script: a line with the
// button's index, then its two cell lines, in UTF-8.
class ExportHtmlWriter::WaitingCells {
public:
    ~WaitingCells() {
        // Closing a tmpfile also deletes it. The line buffer is allocated by getline, hence free
        // and not delete.
        if (file_) std::fclose(file_);
        std::free(line_);
    }

    void Add(int i, const QString& opening, const QString& image) {
        // The file is made at the first cell that needs it, so a page of plain buttons creates
        // none. After a failure no further attempt is made, and later cells are dropped because
        // Finish will report the failure anyway.
        if (!file_ && !failed_) {
            file_ = std::tmpfile();
            failed_ = uncreated_ = !file_;
        }
        if (failed_) return;
        // Three newline-ended lines make a record, so neither cell line may contain a newline
        // itself; ReadNext would otherwise take the remainder for the next index.
        const QByteArray record =
            QByteArray::number(i) + '\n' + opening.toUtf8() + '\n' + image.toUtf8() + '\n';
        if (std::fwrite(record.constData(), 1, size_t(record.size()), file_) !=
            size_t(record.size()))
            failed_ = true;
    }

    // Why the cells could not all be kept.
    Status Failure() const {
        // Only a failed creation has its own message; a failed write, flush or seek is reported as
        // a full disk.
        return Error{uncreated_ ? QStringLiteral("Cannot create a temporary file for the page")
                                : kDiskFull};
    }

    // From the first cell kept; false when they could not all be kept.
    bool Rewind() {
        if (failed_) return false;
        // Writes are buffered, so a full disk may show only at this flush. Checking it here lets
        // Finish stop before it writes any of the table.
        if (file_ && (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0))
            failed_ = true;
        // Loads the first record so that Take has something to compare with. With no file it
        // leaves next_ at -1, which is success: every button is plain.
        ReadNext();
        return !failed_;
    }

    // The cells of button i, when they were kept.
    bool Take(int i, QString& opening, QString& image) {
        // Looks only at the one record read ahead, so buttons must be both added and taken in
        // rising order. With cells kept for 2 and 5, Take(0) and Take(1) return false, Take(2)
        // succeeds and loads 5.
        if (next_ != i) return false;
        // The strings must be moved out before ReadNext, which fills the same two members with the
        // following record.
        opening = std::move(opening_);
        image = std::move(image_);
        ReadNext();
        return true;
    }

private:
    bool ReadLine(QString& into) {
        // getline enlarges line_ when needed and records its size in capacity_, so one buffer
        // serves every line. It returns -1 at the end of the file as well as on an error.
        const ssize_t n = ::getline(&line_, &capacity_, file_);
        if (n <= 0) return false;
        into = QString::fromUtf8(line_, n - (line_[n - 1] == '\n' ? 1 : 0));
        return true;
    }

    void ReadNext() {
        // Reset first, so that at the end of the records no button number matches. A missing index
        // line is the normal end; a missing cell line means a broken record.
        next_ = -1;
        QString index;
        if (!file_ || !ReadLine(index)) return;
        if (!ReadLine(opening_) || !ReadLine(image_)) {
            failed_ = true;
            return;
        }
        next_ = index.toInt();
    }

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool uncreated_ = false; // the temporary file could not be made at all
    char* line_ = nullptr;
    size_t capacity_ = 0;
    int next_ = -1;
    QString opening_;
    QString image_;
};

// The sink is called from within the constructor, so whatever it refers to must be ready by then.
ExportHtmlWriter::ExportHtmlWriter(const QString& prefix, const QString& extension, int width,
                                   int height, THtmlOrientation orientation, TScriptMode script,
                                   int scale, TLineSink sink)
    : waiting_(std::make_unique<WaitingCells>()), prefix_(prefix), extension_(extension),
      width_(width), height_(height), horizontal_(orientation == THtmlOrientation::Horizontal),
      script_(script), scale_(scale), add_(std::move(sink)) {
    add_(QStringLiteral("<HTML>"));
    add_(QStringLiteral("<HEAD>"));
    if (script_ != TScriptMode::None) AddScriptOpening(add_);
}

// Defined here and not in the header because unique_ptr can destroy WaitingCells only where that
// class is complete.
ExportHtmlWriter::~ExportHtmlWriter() = default;

void ExportHtmlWriter::AddButton(int i) {
    AddButton(i, PlainPageButton(prefix_, i));
}

void ExportHtmlWriter::AddButton(int i, const TPageButton& button) {
    // The script, before the table, preloads every button: its table can
    // only follow once the last button is in.
    if (script_ != TScriptMode::None) {
        AddPreload(add_, i, width_, height_, extension_, button.Name, script_, scale_);
        // Plain buttons are not stored, since Finish can make their cells again from prefix_ and
        // the number; only the others cost space in the temporary file.
        if (!button.IsPlain())
            waiting_->Add(i, CellOpening(i, button, script_),
                          CellImage(i, button, width_, height_, extension_, script_, scale_));
        return;
    }
    // Button 0 opens the table, so without a script a run that starts at another number would have
    // cells but no head end, body or table tag.
    if (i == 0) OpenTable();
    AddCell(i, button);
}

Status ExportHtmlWriter::Finish(int count) {
    if (script_ != TScriptMode::None) {
        // On failure the sink has already received the opening and the preload lines, so the
        // caller is left with an unfinished page and must go by the returned status.
        if (!waiting_->Rewind()) return waiting_->Failure();
        AddScriptClosing(add_, script_, scale_);
        OpenTable();
        QString opening, image;
        // count must equal the number of buttons added: a smaller one loses cells, a larger one
        // adds links to images that were not preloaded.
        for (int i = 0; i < count; ++i) {
            if (!horizontal_) add_(QStringLiteral("<TR>"));
            if (waiting_->Take(i, opening, image)) {
                add_(opening);
                add_(image);
            } else {
                const TPageButton button = PlainPageButton(prefix_, i);
                add_(CellOpening(i, button, script_));
                add_(CellImage(i, button, width_, height_, extension_, script_, scale_));
            }
            if (!horizontal_) add_(QStringLiteral("</TR>"));
        }
    }
    if (horizontal_) add_(QStringLiteral("</TR>"));
    add_(QStringLiteral("</TABLE>"));
    AddPageClosing(add_);
    return Status::Ok();
}

// Called once per page: before the first cell without a script, after the closed script with one.
// The row opened here for a horizontal table is closed in Finish.
void ExportHtmlWriter::OpenTable() {
    AddPageOpening(add_);
    add_(QStringLiteral("<TABLE BORDER=0>"));
    if (horizontal_) add_(QStringLiteral("<TR>"));
}

void ExportHtmlWriter::AddCell(int i, const TPageButton& button) {
    if (!horizontal_) add_(QStringLiteral("<TR>"));
    add_(CellOpening(i, button, script_));
    add_(CellImage(i, button, width_, height_, extension_, script_, scale_));
    if (!horizontal_) add_(QStringLiteral("</TR>"));
}

QStringList ExportHtmlPageLines(const QList<TPageButton>& buttons, const QString& prefix,
                                const QString& extension, int width, int height,
                                THtmlOrientation orientation, TScriptMode script, int scale) {
    QStringList list;
    ExportHtmlWriter page(prefix, extension, width, height, orientation, script, scale,
                          [&list](const QString& line) { list << line; });
    // The place in the list becomes the number in the image's NAME and script variables, while the
    // button's own Name decides which files are shown.
    for (int i = 0; i < buttons.size(); ++i)
        page.AddButton(i, buttons[i]);
    (void)page.Finish(int(buttons.size()));
    return list;
}

// The bytes are taken with their explicit length, and the line end is added after the conversion,
// so callers must pass lines without one.
QByteArray ExportHtmlLine(const QString& line) {
    const std::string ansi = QStringToAnsi(line);
    QByteArray bytes(ansi.data(), qsizetype(ansi.size()));
    bytes.append("\r\n");
    return bytes;
}

QByteArray ExportHtmlBytes(int count, const QString& prefix, const QString& extension, int width,
                           int height, THtmlOrientation orientation, TScriptMode script,
                           int scale) {
    QByteArray bytes;
    for (const QString& line :
         ExportHtmlLines(count, prefix, extension, width, height, orientation, script, scale))
        bytes.append(ExportHtmlLine(line));
    return bytes;
}

Status WriteExportHtml(const QString& fileName, int count, const QString& prefix,
                       const QString& extension, int width, int height,
                       THtmlOrientation orientation, TScriptMode script, int scale) {
    // The whole page is built in memory before the file is touched.
    return WriteImageFile(fileName, ExportHtmlBytes(count, prefix, extension, width, height,
                                                    orientation, script, scale));
}

} // namespace plk
