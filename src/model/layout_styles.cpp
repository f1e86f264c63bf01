/*
 * Reads, looks up and rewrites a folder of named layouts listed in a JSON index. Reading runs from
 * the index bytes through one parser, which turns file names into absolute paths; writing goes the
 * other way and keeps only the last part of a path. Saving and removing read the index, change the
 * list in memory and write it back whole, so an index that cannot be read stops them before a
 * layout document is touched. Nothing is cached between calls: the folder is the only store.
 */
#include "layout_styles.h"

#include "layout_document.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>

namespace plk {

namespace {

// Far above any index; keeps a wrong file from being read whole.
constexpr qint64 kMaxIndexBytes = 1024 * 1024;

// Both values go in with one arg() call, so a "%1" in a style name quoted in `what` stays plain
// text.
QString IndexError(const QString& what) {
    return QStringLiteral("The style index %1: %2").arg(kStyleIndexName, what);
}

} // namespace

Result<std::vector<TLayoutStyle>> ParseStyleIndex(const QByteArray& json, const QString& folder) {
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Error{IndexError(QStringLiteral("not valid JSON at character %1 (%2)")
                                    .arg(parseError.offset)
                                    .arg(parseError.errorString()))};
    // object() gives an empty object when the document is an array, so taking it before the
    // isObject() test does no harm.
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(QStringLiteral("format")).toString() != kStyleIndexFormat)
        return Error{IndexError(QStringLiteral("\"format\" is not \"%1\"").arg(kStyleIndexFormat))};
    // toInt(0) gives 0 when the value is missing or is a string, so "1" in quotes is refused as
    // well.
    if (root.value(QStringLiteral("version")).toInt(0) != 1)
        return Error{IndexError(QStringLiteral("\"version\" is not 1"))};
    const QJsonValue list = root.value(QStringLiteral("styles"));
    if (!list.isArray()) return Error{IndexError(QStringLiteral("\"styles\" is not a list"))};

    const QDir dir(folder);
    std::vector<TLayoutStyle> styles;
    const QJsonArray entries = list.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // An entry that is not an object becomes an empty one and fails below for having no name.
        const QJsonObject e = entries[i].toObject();
        TLayoutStyle s;
        s.Name = e.value(QStringLiteral("name")).toString().trimmed();
        s.Description = e.value(QStringLiteral("description")).toString();
        const QString file = e.value(QStringLiteral("file")).toString();
        const QString entry = QStringLiteral("entry %1").arg(i + 1);
        if (s.Name.isEmpty()) return Error{IndexError(entry + QStringLiteral(" has no name"))};
        // A plain file name of the folder: an index cannot point elsewhere.
        if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) ||
            file == QLatin1String(".") || file == QLatin1String(".."))
            return Error{IndexError(
                QStringLiteral("style \"%1\" has no file name of its folder").arg(s.Name))};
        // Names must be unique without regard to case because FindStyle returns the first match
        // and a second could not be reached. The search covers the entries accepted so far, so the
        // message has the later spelling.
        if (FindStyle(styles, s.Name))
            return Error{IndexError(QStringLiteral("style \"%1\" is listed twice").arg(s.Name))};
        // Whether the document exists is not tested here; that shows when ReadStyle reads it.
        s.FileName = dir.absoluteFilePath(file);
        styles.push_back(std::move(s));
    }
    return styles;
}

// A folder without an index is an error here; ReadUserStyles is the one that accepts it.
Result<std::vector<TLayoutStyle>> ReadStyleIndex(const QString& folder) {
    const QString index = QDir(folder).filePath(kStyleIndexName);
    const Result<QByteArray> bytes = ReadWholeFile(index, kMaxIndexBytes);
    if (!bytes)
        return Error{QStringLiteral("Cannot read the styles in %1: %2")
                         .arg(QDir::toNativeSeparators(folder), bytes.message())};
    return ParseStyleIndex(*bytes, folder);
}

// For /opt/p/bin/prog this tries /opt/p/bin/styles, then /opt/p/share/plakorin/styles, the ".."
// folded away by cleanPath. A plain file called "styles" does not count as the folder.
QString BuiltInStylesFolderFor(const QString& programFile) {
    const QDir dir = QFileInfo(programFile).dir();
    const QString beside = dir.filePath(QStringLiteral("styles"));
    if (QFileInfo(beside).isDir()) return beside;
    const QString installed =
        QDir::cleanPath(dir.filePath(QStringLiteral("../share/plakorin/styles")));
    return QFileInfo(installed).isDir() ? installed : beside;
}

// The result points into `styles`, so it is good only until that vector changes. Only the name
// asked for is trimmed here; the parser has trimmed the listed ones.
const TLayoutStyle* FindStyle(const std::vector<TLayoutStyle>& styles, const QString& name) {
    for (const TLayoutStyle& s : styles)
        if (s.Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

Result<TLayoutSet> ReadStyle(const TLayoutStyle& style) {
    Result<TLayoutSet> layouts = ReadLayoutDocument(style.FileName);
    if (!layouts)
        return Error{QStringLiteral("The style \"%1\" cannot be read: %2")
                         .arg(style.Name, layouts.message())};
    return layouts;
}

// Only a missing index counts as no styles. A damaged one stays an error, which keeps
// SaveUserStyle from replacing it with a list of one.
Result<std::vector<TLayoutStyle>> ReadUserStyles(const QString& folder) {
    if (!QFileInfo::exists(QDir(folder).filePath(kStyleIndexName)))
        return std::vector<TLayoutStyle>{};
    return ReadStyleIndex(folder);
}

// The folder part of each path is dropped, and ParseStyleIndex adds it back from the folder it is
// given.
QByteArray StyleIndexJson(const std::vector<TLayoutStyle>& styles) {
    QJsonArray list;
    for (const TLayoutStyle& s : styles)
        list.append(QJsonObject{{QStringLiteral("name"), s.Name},
                                {QStringLiteral("file"), QFileInfo(s.FileName).fileName()},
                                {QStringLiteral("description"), s.Description}});
    return QJsonDocument(QJsonObject{{QStringLiteral("format"), kStyleIndexFormat},
                                     {QStringLiteral("version"), 1},
                                     {QStringLiteral("styles"), list}})
        .toJson(QJsonDocument::Indented);
}

namespace {

// A file name for a new style: its name in lower-case letters and digits,
// other characters as "-", numbered when another style has that file.
QString NewStyleFileName(const QDir& dir, const QString& name,
                         const std::vector<TLayoutStyle>& styles) {
    // "Flat  Blue!" becomes "flat--blue-", then "flat-blue-", then "flat-blue".
    QString stem;
    for (const QChar c : name.toLower())
        stem += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QLatin1Char('-');
    // One pass only halves a run, "----" to "--", hence the loop.
    while (stem.contains(QStringLiteral("--")))
        stem.replace(QStringLiteral("--"), QStringLiteral("-"));
    // The cut comes before the ends are trimmed because it can leave a "-" last. With runs
    // collapsed, one character at each end is enough.
    stem = stem.mid(0, 60);
    if (stem.startsWith(QLatin1Char('-'))) stem.remove(0, 1);
    if (stem.endsWith(QLatin1Char('-'))) stem.chop(1);
    // A name such as "!!!" leaves nothing.
    if (stem.isEmpty()) stem = QStringLiteral("style");
    // Both places count: a listed file may be missing on disk, and a file on disk that no entry
    // names must not be overwritten.
    const auto taken = [&](const QString& file) {
        for (const TLayoutStyle& s : styles)
            if (QFileInfo(s.FileName).fileName().compare(file, Qt::CaseInsensitive) == 0)
                return true;
        return QFileInfo::exists(dir.filePath(file));
    };
    QString file = stem + QStringLiteral(".plk");
    // Numbers start at 2: flat-blue.plk, flat-blue-2.plk, flat-blue-3.plk.
    for (int n = 2; taken(file); ++n)
        file = QStringLiteral("%1-%2.plk").arg(stem).arg(n);
    return dir.absoluteFilePath(file);
}

} // namespace

Status SaveUserStyle(const QString& folder, const QString& name, const QString& description,
                     const TLayoutSet& layouts) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return Error{QStringLiteral("A style needs a name.")};
    const QDir dir(folder);
    // mkpath(".") makes the folder itself with its parents, and succeeds when it is already there.
    if (!dir.mkpath(QStringLiteral(".")))
        return Error{CannotCreateFileMessage(QDir::toNativeSeparators(folder))};
    Result<std::vector<TLayoutStyle>> styles = ReadUserStyles(folder);
    if (!styles) return styles.status();
    std::vector<TLayoutStyle> list = std::move(styles).value();
    const auto old = std::find_if(list.begin(), list.end(), [&](const TLayoutStyle& s) {
        return s.Name.compare(trimmed, Qt::CaseInsensitive) == 0;
    });
    // A replaced style keeps its file; a new one gets a file of its own.
    TLayoutStyle style{trimmed, description.simplified(),
                       old != list.end() ? old->FileName : NewStyleFileName(dir, trimmed, list)};
    if (Status s = WriteLayoutDocument(style.FileName, layouts); !s) return s;
    // Saving "flat blue" over "Flat Blue" keeps the entry's place in the list and takes the new
    // spelling. `old` is still valid because the list has not changed since the search.
    if (old != list.end())
        *old = style;
    else
        list.push_back(style);
    return WriteFileAtomically(dir.filePath(kStyleIndexName), StyleIndexJson(list));
}

Status RemoveUserStyle(const QString& folder, const QString& name) {
    Result<std::vector<TLayoutStyle>> styles = ReadUserStyles(folder);
    if (!styles) return styles.status();
    std::vector<TLayoutStyle> list = std::move(styles).value();
    const TLayoutStyle* found = FindStyle(list, name);
    if (!found) return Error{UnknownStyleMessage(list, name)};
    // Copied before the erase, which moves or destroys the element `found` points to.
    const QString file = found->FileName;
    list.erase(list.begin() + (found - list.data()));
    // The index first: a document left behind is harmless, an entry without
    // its document is not.
    if (Status s =
            WriteFileAtomically(QDir(folder).filePath(kStyleIndexName), StyleIndexJson(list));
        !s)
        return s;
    (void)RemoveFile(file);
    // The style has already left the index, so a document that cannot be deleted does not make the
    // call fail.
    return Status::Ok();
}

QString UnknownStyleMessage(const std::vector<TLayoutStyle>& styles, const QString& name) {
    QStringList names;
    for (const TLayoutStyle& s : styles)
        names << s.Name;
    return QStringLiteral("Unknown style \"%1\"; the styles are: %2.")
        .arg(name, names.join(QStringLiteral(", ")));
}

} // namespace plk
