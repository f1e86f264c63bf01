/*
 * Loads an HTML help document together with the names of its anchors, and works out which path to
 * load it from. The anchor list is built once while reading, so later topic checks search that
 * list and not the HTML.
 */
#include "help_file.h"

#include "platform/safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace plk {

namespace {
// Far above any help text; keeps a wrong file from being read whole.
constexpr qint64 kMaxHelpFileBytes = 8 * 1024 * 1024;
} // namespace

Result<HelpFile> HelpFile::Read(const QString& fileName) {
    // False for a folder as well as for a missing path, so both get this message and not the read
    // error below.
    if (!QFileInfo(fileName).isFile())
        return Error{QStringLiteral("Cannot find the help file %1.")
                         .arg(QDir::toNativeSeparators(fileName))};
    const Result<QByteArray> bytes = ReadWholeFile(fileName, kMaxHelpFileBytes);
    if (!bytes)
        return Error{QStringLiteral("Cannot read the help file %1: %2")
                         .arg(QDir::toNativeSeparators(fileName), bytes.message())};
    HelpFile help;
    help.fileName_ = fileName;
    help.html_ = QString::fromUtf8(*bytes);
    // Tag and attribute match in either case, but name must come first and be double-quoted: <A
    // NAME = "text"> yields the topic text. The captured name keeps its case, and HasTopic
    // compares it exactly.
    static const QRegularExpression anchor(QStringLiteral(R"re(<a\s+name\s*=\s*"([^"]+)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto it = anchor.globalMatch(help.html_); it.hasNext();)
        help.topics_ << it.next().captured(1);
    return help;
}

QString HelpFileNameFor(const QString& programFile) {
    const QFileInfo info(programFile);
    const QString name = info.completeBaseName() + QStringLiteral(".hlp");
    const QString beside = info.dir().filePath(name);
    if (QFileInfo::exists(beside)) return beside;
    // cleanPath folds the "..", so /usr/bin/plakorin gives /usr/share/plakorin/plakorin.hlp.
    const QString installed = QDir::cleanPath(info.dir().filePath(
        QStringLiteral("../share/") + info.completeBaseName() + QLatin1Char('/') + name));
    // The missing file's message names the place beside the program.
    return QFileInfo::exists(installed) ? installed : beside;
}

QString MissingHelpTopicMessage(const QString& fileName, const QString& topic) {
    return QStringLiteral("The help file %1 has no topic \"%2\".")
        .arg(QDir::toNativeSeparators(fileName), topic);
}

} // namespace plk
