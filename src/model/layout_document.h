#pragma once
// Layout documents (.plk): the three records as JSON text that people can
// read, diff and script. Every field of the record under its name, colours
// as "#rrggbb" or a system colour's name, list indexes by name, picture and
// texture paths relative to the document's folder when they lie beneath it.
// A document is written with its keys in record order and two-space
// indentation, so that a change of one field is a one-line change.
#include "button_layout.h"
#include "platform/colors.h"
#include "platform/result.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace plk {

// The newest version read and written. A document holding only what a .PL4
// file holds is written as version 1; one with texts outside Windows-1252,
// font files or Smooth Edges as version 2.
inline constexpr int kLayoutDocumentVersion = 2;
inline const QString kLayoutDocumentFormat = QStringLiteral("plakorin-layout");
inline const QString kLayoutDocumentSuffix = QStringLiteral("plk");
inline const QString kLayoutDocumentMimeType =
    QStringLiteral("application/x-plakorin-document+json");

// `folder` is the absolute folder of the document; empty keeps paths as they are.
QByteArray LayoutDocumentJson(const TLayoutSet& layouts, const QString& folder = {});
// Strict: malformed JSON names its line and column; an unknown field, a wrong
// type or a value the record cannot hold names the field, the value and what
// is allowed. Fields left out take the values of a new layout.
Result<TLayoutSet> ParseLayoutDocument(const QByteArray& json, const QString& folder = {});

Result<TLayoutSet> ReadLayoutDocument(const QString& fileName);
// Written through a temporary file renamed into place.
Status WriteLayoutDocument(const QString& fileName, const TLayoutSet& layouts);

// True for a name ending in ".plk" (any case).
bool IsLayoutDocumentName(const QString& fileName);

// A colour as a document writes it: "#rrggbb" or a colour name ("clRed",
// "clBtnFace", "clNone"); nothing for any other text.
std::optional<TColor> ColorNamed(const QString& text);
// Either format, chosen by the name: a document for ".plk", else a .PL4 file.
Result<TLayoutSet> ReadAnyLayout(const QString& fileName);
// A .PL4 file is refused, with what it would lose, when `layouts` holds
// anything beyond its records (CheckLayoutFileKeepsAll).
Status WriteAnyLayout(const QString& fileName, const TLayoutSet& layouts);
// Ok when a .PL4 file keeps all of `layouts`; else the message that names
// what it would lose and offers a layout document instead.
Status CheckLayoutFileKeepsAll(const TLayoutSet& layouts);

// Changes one field as `plakorin-cli set` does: `field` is STATE.NAME with
// STATE one of default, over, down or * (all three), NAME a field's key such
// as Width or Text1Effect.FontSize; `value` is read as the document reads
// that field (text as it stands, numbers, true/false, colour and list names),
// a relative path against `folder`. `SmoothEdges` (no state) and
// STATE.Text1Effect.FontFile set what only a document keeps. A text leaves no old bytes after it,
// so that a document changes in that one line. On failure nothing changes.
Status SetLayoutField(TLayoutSet& layouts, const QString& field, const QString& value,
                      const QString& folder = {});

} // namespace plk
