#include "html_page.h"

#include "platform/ansi_text.h"
#include "platform/imaging/image_writer.h"

#include <QUrl>

namespace plk {

namespace {

QString N(int v) {
    return QString::number(v);
}

// A(i): the opening of the cell and of its link.
QString CellOpening(int i, const QString& prefix, TScriptMode script) {
    QString a = QStringLiteral("<TD><A HREF=\"your_link_here.html\"");
    if (script != TScriptMode::None) {
        a += QStringLiteral(" onMouseOver=\"imgOff('img") + N(i) + QStringLiteral("','") + prefix +
             QStringLiteral("over") + N(i) + QStringLiteral("')\" onMouseOut=\"imgOn('img") + N(i) +
             QStringLiteral("','") + prefix + QStringLiteral("general") + N(i) +
             QStringLiteral("')\"");
    }
    if (script == TScriptMode::OverDown) {
        a += QStringLiteral(" onMouseDown=\"imgDown('img") + N(i) + QStringLiteral("','") + prefix +
             QStringLiteral("down") + N(i) + QStringLiteral("')\"");
    }
    return a + QStringLiteral(">");
}

// B(i): the image, the end of the link and of the cell.
QString CellImage(int i, int width, int height, const QString& extension, const QString& prefix,
                  TScriptMode script, int scale) {
    const QString name = script == TScriptMode::None
                             ? QString()
                             : QStringLiteral("NAME=\"img") + N(i) + QStringLiteral("\" ");
    const QString srcset =
        scale > 1 ? QStringLiteral(" SRCSET=\"") +
                        SrcsetCandidate(prefix, QStringLiteral("default"), i, extension, scale) +
                        QStringLiteral("\"")
                  : QString();
    return QStringLiteral("<IMG ") + name + QStringLiteral("ALIGN=LEFT SRC=\"") +
           FileUrl(prefix + QStringLiteral("default") + N(i) + extension) + QStringLiteral("\"") +
           srcset + QStringLiteral(" Width=\"") + N(width) + QStringLiteral("\" HEIGHT =\"") +
           N(height) + QStringLiteral("\"BORDER=0></A></TD>");
}

void AddTable(QStringList& list, int count, int width, int height, const QString& extension,
              const QString& prefix, THtmlOrientation orientation, TScriptMode script,
              int scale = 1) {
    list << QStringLiteral("<TABLE BORDER=0>");
    const bool horizontal = orientation == THtmlOrientation::Horizontal;
    if (horizontal) list << QStringLiteral("<TR>");
    for (int i = 0; i < count; ++i) {
        if (!horizontal) list << QStringLiteral("<TR>");
        list << CellOpening(i, prefix, script)
             << CellImage(i, width, height, extension, prefix, script, scale);
        if (!horizontal) list << QStringLiteral("</TR>");
    }
    if (horizontal) list << QStringLiteral("</TR>");
    list << QStringLiteral("</TABLE>");
}

// A SRCSET outweighs SRC, so at a scale above 1 the script swaps both.
// The script comes in three pieces, so that a page written as its buttons
// are made can give each button's preload lines in turn.
void AddScriptOpening(const TLineSink& add) {
    add(QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">"));
    add(QStringLiteral("<!--"));
    add(QStringLiteral("if (document.images) {"));
}

// The images the script shows: a mouse-over script never shows the down
// image, which may not have been written, so it does not ask for it.
void AddPreload(const TLineSink& add, int i, int width, int height, const QString& extension,
                const QString& prefix, TScriptMode script, int scale) {
    const QString size = QStringLiteral("=new Image(") + N(width) + QStringLiteral(",") +
                         N(height) + QStringLiteral(");");
    constexpr const char* kWords[] = {"default", "over", "down"};
    const int shown = script == TScriptMode::OverDown ? 3 : 2;
    for (int w = 0; w < shown; ++w) {
        const char* word = kWords[w];
        const QString image = QStringLiteral("img") + N(i) + QLatin1String(word);
        add(image + size);
        add(image + QStringLiteral(".src=\"") +
            FileUrl(prefix + QLatin1String(word) + N(i) + extension) + QStringLiteral("\";"));
        if (scale > 1)
            add(image + QStringLiteral(".srcset=\"") +
                SrcsetCandidate(prefix, QLatin1String(word), i, extension, scale) +
                QStringLiteral("\";"));
    }
    add(QString());
}

void AddScriptClosing(const TLineSink& add, TScriptMode script, int scale) {
    for (const char* line : {"}", "", "function imgOn(imgName) {", "if (document.images) {",
                             "document[imgName].src=eval (imgName + \"default.src\");"})
        add(QLatin1String(line));
    if (scale > 1)
        add(QStringLiteral("document[imgName].srcset=eval (imgName + \"default.srcset\");"));
    for (const char* line : {"}", "}", "function imgOff(imgName) {", "if (document.images) {",
                             "document[imgName].src=eval (imgName +\"over.src\");"})
        add(QLatin1String(line));
    if (scale > 1)
        add(QStringLiteral("document[imgName].srcset=eval (imgName + \"over.srcset\");"));
    add(QStringLiteral("}"));
    add(QStringLiteral("}"));
    if (script == TScriptMode::OverDown) {
        add(QStringLiteral("function imgDown(imgName) {"));
        add(QStringLiteral("if (document.images) {"));
        add(QStringLiteral("document[imgName].src=eval (imgName + \"down.src\");"));
        if (scale > 1)
            add(QStringLiteral("document[imgName].srcset=eval (imgName + \"down.srcset\");"));
        add(QStringLiteral("}"));
        add(QStringLiteral("}"));
    }
    add(QStringLiteral("// -->"));
    add(QStringLiteral("</SCRIPT>"));
}

void AddScript(QStringList& list, int count, int width, int height, const QString& extension,
               const QString& prefix, TScriptMode script, int scale) {
    const TLineSink add = [&list](const QString& line) { list << line; };
    AddScriptOpening(add);
    for (int i = 0; i < count; ++i)
        AddPreload(add, i, width, height, extension, prefix, script, scale);
    AddScriptClosing(add, script, scale);
}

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
    return FileUrl(prefix + word + N(index) + QStringLiteral("@%1x").arg(scale) + extension) +
           QStringLiteral(" %1x").arg(scale);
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
    if (scale > 1)
        AddTable(list, count, width, height, extension, prefix, orientation, script, scale);
    else
        kWriters[int(script)][orientation == THtmlOrientation::Vertical](list, count, width, height,
                                                                         extension, prefix);
    AddPageClosing(add);
    return list;
}

ExportHtmlWriter::ExportHtmlWriter(const QString& prefix, const QString& extension, int width,
                                   int height, THtmlOrientation orientation, TScriptMode script,
                                   int scale, TLineSink sink)
    : prefix_(prefix), extension_(extension), width_(width), height_(height),
      horizontal_(orientation == THtmlOrientation::Horizontal), script_(script), scale_(scale),
      add_(std::move(sink)) {
    add_(QStringLiteral("<HTML>"));
    add_(QStringLiteral("<HEAD>"));
    if (script_ != TScriptMode::None) AddScriptOpening(add_);
}

void ExportHtmlWriter::AddButton(int i) {
    // The script, before the table, preloads every button: its table can
    // only follow once the last button is in.
    if (script_ != TScriptMode::None) {
        AddPreload(add_, i, width_, height_, extension_, prefix_, script_, scale_);
        return;
    }
    if (i == 0) OpenTable();
    AddCell(i);
}

void ExportHtmlWriter::Finish(int count) {
    if (script_ != TScriptMode::None) {
        AddScriptClosing(add_, script_, scale_);
        OpenTable();
        for (int i = 0; i < count; ++i)
            AddCell(i);
    }
    if (horizontal_) add_(QStringLiteral("</TR>"));
    add_(QStringLiteral("</TABLE>"));
    AddPageClosing(add_);
}

void ExportHtmlWriter::OpenTable() {
    AddPageOpening(add_);
    add_(QStringLiteral("<TABLE BORDER=0>"));
    if (horizontal_) add_(QStringLiteral("<TR>"));
}

void ExportHtmlWriter::AddCell(int i) {
    if (!horizontal_) add_(QStringLiteral("<TR>"));
    add_(CellOpening(i, prefix_, script_));
    add_(CellImage(i, width_, height_, extension_, prefix_, script_, scale_));
    if (!horizontal_) add_(QStringLiteral("</TR>"));
}

QByteArray ExportHtmlLine(const QString& line) {
    // The page declares no character set, so browsers read it as
    // Windows-1252; any other character goes as a numeric character
    // reference, which means the same in every character set. Text of the
    // code page keeps its bytes.
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        const unsigned char byte = AnsiByteFor(c.unicode());
        if (byte != '?' || c == QLatin1Char('?')) {
            bytes.append(char(byte));
        } else if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
            bytes.append("&#" + QByteArray::number(QChar::surrogateToUcs4(c, line.at(i + 1))) +
                         ';');
            ++i;
        } else {
            bytes.append("&#" + QByteArray::number(c.isSurrogate() ? 0xFFFD : c.unicode()) + ';');
        }
    }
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
    return WriteImageFile(fileName, ExportHtmlBytes(count, prefix, extension, width, height,
                                                    orientation, script, scale));
}

} // namespace plk
