#pragma once
// Styles: ready-made layouts a new layout can start from. A folder of styles
// holds .plk layout documents and an index, styles.json, that gives each one
// its name and a one-line description:
//     {"format": "plakorin-styles", "version": 1,
//      "styles": [{"name": "Flat Blue", "file": "flat-blue.plk",
//                  "description": "..."}]}
// The built-in styles are installed in <prefix>/share/plakorin/styles; a
// build keeps a copy beside each program.
#include "button_layout.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace plk {

inline const QString kStyleIndexFormat = QStringLiteral("plakorin-styles");
inline const QString kStyleIndexName = QStringLiteral("styles.json");

struct TLayoutStyle {
    QString Name;
    QString Description;
    QString FileName; // absolute path of the style's layout document
};

// The styles a styles.json text lists, their files taken from `folder`. A
// malformed index, a missing name or file, a file outside the folder and a
// name given twice (compared without regard to case) are errors that name
// the entry.
Result<std::vector<TLayoutStyle>> ParseStyleIndex(const QByteArray& json, const QString& folder);
Result<std::vector<TLayoutStyle>> ReadStyleIndex(const QString& folder);

// "styles" beside the program when it is there, else
// "<program folder>/../share/plakorin/styles" (an installed program); the
// first when neither exists, so that a message names it.
QString BuiltInStylesFolderFor(const QString& programFile);

// The style of that name, compared without regard to case; null when none.
const TLayoutStyle* FindStyle(const std::vector<TLayoutStyle>& styles, const QString& name);

// The style's three states as a new layout: its document read.
Result<TLayoutSet> ReadStyle(const TLayoutStyle& style);

// The styles of a folder of the user's own: none when it has no index yet.
Result<std::vector<TLayoutStyle>> ReadUserStyles(const QString& folder);

// The index text for `styles`, whose files lie in one folder.
QByteArray StyleIndexJson(const std::vector<TLayoutStyle>& styles);

// Keeps `layouts` as the style `name` in `folder` (made when missing): its
// document and its entry in the index, which replaces a style of that name.
// The document is written before the index, so that a failure leaves the
// index naming only documents that are whole.
Status SaveUserStyle(const QString& folder, const QString& name, const QString& description,
                     const TLayoutSet& layouts);
// Takes the style `name` out of the index of `folder` and deletes its document.
Status RemoveUserStyle(const QString& folder, const QString& name);

// "Unknown style "X"; the styles are: A, B, C."
QString UnknownStyleMessage(const std::vector<TLayoutStyle>& styles, const QString& name);

} // namespace plk
