/*
 * Builds the HTML page of a multiple export: the buttons in a table and, when a script mode is
 * set, JavaScript in the head that swaps the images under the pointer. WriteExportHtml writes the
 * bytes of ExportHtmlBytes, which encodes the lines of ExportHtmlLines; AddScript and AddTable
 * append to that one list in page order. Table and script are tied by names: the cells pass an
 * image name such as img0 to the script's functions, which find the image and its preloaded
 * pictures from it. Button numbers start at 0.
 */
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
    // The link's handlers call the functions AddScript writes, so names must match on both sides.
    // Despite the names, imgOff shows the over image and imgOn brings back the default one: for
    // button 0, onMouseOver calls imgOff('img0', ...) and onMouseOut calls imgOn('img0', ...).
    QString a = QStringLiteral("<TD><A HREF=\"your_link_here.html\"");
    if (script != TScriptMode::None) {
        a += QStringLiteral(" onMouseOver=\"imgOff('img") + N(i) + QStringLiteral("','") + prefix +
             QStringLiteral("over") + N(i) + QStringLiteral("')\" onMouseOut=\"imgOn('img") + N(i) +
             QStringLiteral("','") + prefix + QStringLiteral("general") + N(i) + QStringLiteral("')\"");
    }
    // The pressed image stays until another handler runs; leaving the link brings the default one
    // back.
    if (script == TScriptMode::OverDown) {
        a += QStringLiteral(" onMouseDown=\"imgDown('img") + N(i) + QStringLiteral("','") + prefix +
             QStringLiteral("down") + N(i) + QStringLiteral("')\"");
    }
    return a + QStringLiteral(">");
}

// B(i): the image, the end of the link and of the cell.
QString CellImage(int i, int width, int height, const QString& extension, const QString& prefix,
                  TScriptMode script, int scale) {
    // The script reaches the image as document[imgName], so the name is needed only when there is
    // a script.
    const QString name =
        script == TScriptMode::None ? QString() : QStringLiteral("NAME=\"img") + N(i) + QStringLiteral("\" ");
    const QString srcset =
        scale > 1 ? QStringLiteral(" SRCSET=\"") +
                        SrcsetCandidate(prefix, QStringLiteral("default"), i, extension, scale) +
                        QStringLiteral("\"")
                  : QString();
    return QStringLiteral("<IMG ") + name + QStringLiteral("ALIGN=LEFT SRC=\"") + prefix +
           QStringLiteral("default") + N(i) + extension + QStringLiteral("\"") + srcset +
           QStringLiteral(" Width=\"") + N(width) +
           QStringLiteral("\" HEIGHT =\"") + N(height) + QStringLiteral("\"BORDER=0></A></TD>");
}

// Writes the whole table. A horizontal one puts all cells in a single row, a vertical one gives
// each cell its own: three buttons make one TR or three. With a count of 0 the horizontal table
// still has its one empty row.
void AddTable(QStringList& list, int count, int width, int height, const QString& extension,
              const QString& prefix, THtmlOrientation orientation, TScriptMode script, int scale = 1) {
    list << QStringLiteral("<TABLE BORDER=0>");
    const bool horizontal = orientation == THtmlOrientation::Horizontal;
    if (horizontal) list << QStringLiteral("<TR>");
    for (int i = 0; i < count; ++i) {
        if (!horizontal) list << QStringLiteral("<TR>");
        list << CellOpening(i, prefix, script) << CellImage(i, width, height, extension, prefix, script, scale);
        if (!horizontal) list << QStringLiteral("</TR>");
    }
    if (horizontal) list << QStringLiteral("</TR>");
    list << QStringLiteral("</TABLE>");
}

// A SRCSET outweighs SRC, so at a scale above 1 the script swaps both.
void AddScript(QStringList& list, int count, int width, int height, const QString& extension,
               const QString& prefix, TScriptMode script, int scale) {
    // The HTML comment opened here keeps browsers without scripting from showing the code as text.
    list << QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">") << QStringLiteral("<!--")
         << QStringLiteral("if (document.images) {");
    // The shared tail of each image's first line: at 80 by 24, img0default gets "=new
    // Image(80,24);".
    const QString size = QStringLiteral("=new Image(") + N(width) + QStringLiteral(",") + N(height) +
                         QStringLiteral(");");
    for (int i = 0; i < count; ++i) {
        // Both script modes preload the down images.
        for (const char* word : {"default", "over", "down"}) {
            // These names are global variables of the page, such as img0over. The functions below
            // rebuild them with eval from the image name and the state word, so a change to this
            // pattern must be made there too.
            const QString image = QStringLiteral("img") + N(i) + QLatin1String(word);
            list << image + size
                 << image + QStringLiteral(".src=\"") + prefix + QLatin1String(word) + N(i) + extension +
                        QStringLiteral("\";");
            if (scale > 1)
                list << image + QStringLiteral(".srcset=\"") +
                            SrcsetCandidate(prefix, QLatin1String(word), i, extension, scale) +
                            QStringLiteral("\";");
        }
        list << QString();
    }
    list << QStringLiteral("}") << QString() << QStringLiteral("function imgOn(imgName) {")
         << QStringLiteral("if (document.images) {")
         << QStringLiteral("document[imgName].src=eval (imgName + \"default.src\");");
    // Written under the same test as the .srcset lines above, so the function reads a value only
    // where one was set.
    if (scale > 1) list << QStringLiteral("document[imgName].srcset=eval (imgName + \"default.srcset\");");
    list << QStringLiteral("}") << QStringLiteral("}") << QStringLiteral("function imgOff(imgName) {")
         << QStringLiteral("if (document.images) {")
         << QStringLiteral("document[imgName].src=eval (imgName +\"over.src\");");
    if (scale > 1) list << QStringLiteral("document[imgName].srcset=eval (imgName + \"over.srcset\");");
    list << QStringLiteral("}") << QStringLiteral("}");
    // CellOpening writes calls to imgDown in this mode only, so the function is left out of the
    // others.
    if (script == TScriptMode::OverDown) {
        list << QStringLiteral("function imgDown(imgName) {") << QStringLiteral("if (document.images) {")
             << QStringLiteral("document[imgName].src=eval (imgName + \"down.src\");");
        if (scale > 1) list << QStringLiteral("document[imgName].srcset=eval (imgName + \"down.srcset\");");
        list << QStringLiteral("}") << QStringLiteral("}");
    }
    // The leading slashes hide the end of the HTML comment from JavaScript, which would otherwise
    // read it as code.
    list << QStringLiteral("// -->") << QStringLiteral("</SCRIPT>");
}

} // namespace

// This and the five functions after it fix an orientation and a script mode for AddTable. They
// share one signature so that ExportHtmlLines can pick them from a table of pointers. None takes a
// scale, so their images carry no SRCSET.
void AddTableHorizontal(QStringList& list, int count, int width, int height,
                        const QString& extension, const QString& prefix) {
    AddTable(list, count, width, height, extension, prefix, THtmlOrientation::Horizontal, TScriptMode::None);
}

void AddTableVertical(QStringList& list, int count, int width, int height,
                      const QString& extension, const QString& prefix) {
    AddTable(list, count, width, height, extension, prefix, THtmlOrientation::Vertical, TScriptMode::None);
}

// Writes the table alone; its cells call imgOff and imgOn, so the page must also hold the output
// of AddScript.
void AddOverTableHorizontal(QStringList& list, int count, int width, int height,
                            const QString& extension, const QString& prefix) {
    AddTable(list, count, width, height, extension, prefix, THtmlOrientation::Horizontal, TScriptMode::Over);
}

void AddOverTableVertical(QStringList& list, int count, int width, int height,
                          const QString& extension, const QString& prefix) {
    AddTable(list, count, width, height, extension, prefix, THtmlOrientation::Vertical, TScriptMode::Over);
}

// As the over tables, with cells that also call imgDown, which AddScript writes for
// TScriptMode::OverDown.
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

QString SrcsetCandidate(const QString& prefix, const QString& word, int index, const QString& extension,
                        int scale) {
    const QString name = prefix + word + N(index) + QStringLiteral("@%1x").arg(scale) + extension;
    return QString::fromLatin1(QUrl::toPercentEncoding(name, "@")) + QStringLiteral(" %1x").arg(scale);
}

QStringList ExportHtmlLines(int count, const QString& prefix, const QString& extension, int width,
                            int height, THtmlOrientation orientation, TScriptMode script, int scale) {
    QStringList list{QStringLiteral("<HTML>"), QStringLiteral("<HEAD>")};
    // Runs before the line that closes the head, so the functions exist before the body's links
    // can call them.
    if (script != TScriptMode::None) AddScript(list, count, width, height, extension, prefix, script, scale);
    list << QStringLiteral("<TITLE>Plakorin Generated Document</TITLE></HEAD>") << QStringLiteral("<BODY>")
         << QString();
    using Writer = void (*)(QStringList&, int, int, int, const QString&, const QString&);
    // [script mode][orientation]
    static constexpr Writer kWriters[3][2] = {
        {AddTableHorizontal, AddTableVertical},
        {AddOverTableHorizontal, AddOverTableVertical},
        {AddOverDownTableHorizontal, AddOverDownTableVertical},
    };
    // The writers in the table take no scale, so a larger one goes to AddTable directly. Otherwise
    // the script mode picks the row, which needs TScriptMode to count None, Over, OverDown from 0,
    // and the comparison picks the column: false is 0, horizontal, and true is 1, vertical.
    if (scale > 1)
        AddTable(list, count, width, height, extension, prefix, orientation, script, scale);
    else
        kWriters[int(script)][orientation == THtmlOrientation::Vertical](list, count, width, height, extension,
                                                                         prefix);
    list << QString() << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    return list;
}

QByteArray ExportHtmlBytes(int count, const QString& prefix, const QString& extension, int width,
                           int height, THtmlOrientation orientation, TScriptMode script, int scale) {
    // Each line goes through QStringToAnsi, not UTF-8 as in the CSS page, and ends with CR LF, the
    // last one included.
    QByteArray bytes;
    for (const QString& line :
         ExportHtmlLines(count, prefix, extension, width, height, orientation, script, scale)) {
        const std::string ansi = QStringToAnsi(line);
        bytes.append(ansi.data(), qsizetype(ansi.size()));
        bytes.append("\r\n");
    }
    return bytes;
}

Status WriteExportHtml(const QString& fileName, int count, const QString& prefix,
                       const QString& extension, int width, int height,
                       THtmlOrientation orientation, TScriptMode script, int scale) {
    // The page is complete in memory before the file is written.
    return WriteImageFile(fileName,
                          ExportHtmlBytes(count, prefix, extension, width, height, orientation, script, scale));
}

} // namespace plk
