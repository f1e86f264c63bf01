#pragma once
// The HTML page of a multiple export: a table of the Default buttons, each
// linked to a placeholder address, with an optional rollover script that
// swaps in the Mouse Over (and Mouse Down) images. The page's text is a
// fixed format: every literal is written exactly, each line ends with CR LF
// (the last one too), characters are Windows-1252 bytes, no byte-order mark.
#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plk {

enum class THtmlOrientation { Horizontal, Vertical }; // one row; one row per button
enum class TScriptMode { None, Over, OverDown };

// The table writers append the table's lines for buttons 0 .. count-1. The
// plain ones link the images; the Over ones add mouse-over and mouse-out
// handlers, the OverDown ones a mouse-down handler as well.
void AddTableHorizontal(QStringList& list, int count, int width, int height,
                        const QString& extension, const QString& prefix);
void AddTableVertical(QStringList& list, int count, int width, int height,
                      const QString& extension, const QString& prefix);
void AddOverTableHorizontal(QStringList& list, int count, int width, int height,
                            const QString& extension, const QString& prefix);
void AddOverTableVertical(QStringList& list, int count, int width, int height,
                          const QString& extension, const QString& prefix);
void AddOverDownTableHorizontal(QStringList& list, int count, int width, int height,
                                const QString& extension, const QString& prefix);
void AddOverDownTableVertical(QStringList& list, int count, int width, int height,
                              const QString& extension, const QString& prefix);

// The page's lines, without line ends.
QStringList ExportHtmlLines(int count, const QString& prefix, const QString& extension, int width,
                            int height, THtmlOrientation orientation, TScriptMode script);

// The page's bytes: each line and CR LF, in Windows-1252.
QByteArray ExportHtmlBytes(int count, const QString& prefix, const QString& extension, int width,
                           int height, THtmlOrientation orientation, TScriptMode script);

// Writes the page to `fileName` through a temporary file; an existing file is
// replaced. A file that cannot be created gives "Cannot create file %s".
Status WriteExportHtml(const QString& fileName, int count, const QString& prefix,
                       const QString& extension, int width, int height,
                       THtmlOrientation orientation, TScriptMode script);

} // namespace plk
