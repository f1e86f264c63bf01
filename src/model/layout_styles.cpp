#include "layout_styles.h"

#include "layout_document.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace plk {

namespace {

// Far above any index; keeps a wrong file from being read whole.
constexpr qint64 kMaxIndexBytes = 1024 * 1024;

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
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(QStringLiteral("format")).toString() != kStyleIndexFormat)
        return Error{IndexError(QStringLiteral("\"format\" is not \"%1\"").arg(kStyleIndexFormat))};
    if (root.value(QStringLiteral("version")).toInt(0) != 1)
        return Error{IndexError(QStringLiteral("\"version\" is not 1"))};
    const QJsonValue list = root.value(QStringLiteral("styles"));
    if (!list.isArray()) return Error{IndexError(QStringLiteral("\"styles\" is not a list"))};

    const QDir dir(folder);
    std::vector<TLayoutStyle> styles;
    const QJsonArray entries = list.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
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
            return Error{IndexError(QStringLiteral("style \"%1\" has no file name of its folder").arg(s.Name))};
        if (FindStyle(styles, s.Name))
            return Error{IndexError(QStringLiteral("style \"%1\" is listed twice").arg(s.Name))};
        s.FileName = dir.absoluteFilePath(file);
        styles.push_back(std::move(s));
    }
    return styles;
}

Result<std::vector<TLayoutStyle>> ReadStyleIndex(const QString& folder) {
    const QString index = QDir(folder).filePath(kStyleIndexName);
    const Result<QByteArray> bytes = ReadWholeFile(index, kMaxIndexBytes);
    if (!bytes)
        return Error{QStringLiteral("Cannot read the styles in %1: %2")
                         .arg(QDir::toNativeSeparators(folder), bytes.message())};
    return ParseStyleIndex(*bytes, folder);
}

QString BuiltInStylesFolderFor(const QString& programFile) {
    const QDir dir = QFileInfo(programFile).dir();
    const QString beside = dir.filePath(QStringLiteral("styles"));
    if (QFileInfo(beside).isDir()) return beside;
    const QString installed = QDir::cleanPath(dir.filePath(QStringLiteral("../share/plakorin/styles")));
    return QFileInfo(installed).isDir() ? installed : beside;
}

const TLayoutStyle* FindStyle(const std::vector<TLayoutStyle>& styles, const QString& name) {
    for (const TLayoutStyle& s : styles)
        if (s.Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

Result<TLayoutSet> ReadStyle(const TLayoutStyle& style) {
    Result<TLayoutSet> layouts = ReadLayoutDocument(style.FileName);
    if (!layouts)
        return Error{QStringLiteral("The style \"%1\" cannot be read: %2").arg(style.Name, layouts.message())};
    return layouts;
}

QString UnknownStyleMessage(const std::vector<TLayoutStyle>& styles, const QString& name) {
    QStringList names;
    for (const TLayoutStyle& s : styles) names << s.Name;
    return QStringLiteral("Unknown style \"%1\"; the styles are: %2.")
        .arg(name, names.join(QStringLiteral(", ")));
}

} // namespace plk
