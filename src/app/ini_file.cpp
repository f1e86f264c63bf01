/*
 * Keeps a settings file in memory as a list of raw lines and finds sections and keys by scanning
 * that list on every call. Reads and writes share the same lookup: FindSection gives a header
 * index, and FindKey searches from there to the next header. Writes change only the list, so
 * nothing reaches the disk until Save is called.
 */
#include "ini_file.h"

#include "platform/safe_file.h"

namespace plk {

namespace {

// A settings file is a few hundred bytes; anything this large is not one.
constexpr qint64 kMaxIniBytes = 1024 * 1024;

bool IsSectionHeader(const QString& line) {
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

// Expects a line that passed IsSectionHeader, since it drops the first and last character
// unchecked: "[ Main ]" gives "Main".
QString SectionName(const QString& line) {
    const QString t = line.trimmed();
    return t.mid(1, t.size() - 2).trimmed();
}

} // namespace

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {
    const Result<QByteArray> bytes = ReadWholeFile(fileName_, kMaxIniBytes);
    if (!bytes) return;
    QString text = QString::fromUtf8(*bytes);
    // Line ends are unified here, so a file read with CRLF is saved with LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines_ = text.split(QLatin1Char('\n'));
    // Text ending in a line break splits into one extra empty piece. Save ends every line with a
    // break, so keeping that piece would add a blank line on each load and save.
    if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
}

// When a section name occurs twice, only the first one is found.
qsizetype IniFile::FindSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (IsSectionHeader(lines_[i]) &&
            SectionName(lines_[i]).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Returns the index one past the section's last line, which is the line count for the last
// section.
qsizetype IniFile::SectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < lines_.size() && !IsSectionHeader(lines_[i]))
        ++i;
    return i;
}

qsizetype IniFile::FindKey(qsizetype header, const QString& key) const {
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const qsizetype eq = lines_[i].indexOf(QLatin1Char('='));
        // Lines without "=" or with nothing before it are skipped. The first of duplicate keys
        // wins, for reading, writing and removing alike.
        if (eq > 0 && lines_[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

bool IniFile::ReadString(const QString& section, const QString& key, QString& value) const {
    const qsizetype header = FindSection(section);
    if (header < 0) return false;
    const qsizetype line = FindKey(header, key);
    if (line < 0) return false;
    // Cuts at the first "=" only, so "a=b=c" reads as "b=c".
    value = lines_[line].mid(lines_[line].indexOf(QLatin1Char('=')) + 1).trimmed();
    return true;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int fallback) const {
    QString text;
    if (!ReadString(section, key, text)) return fallback;
    bool ok = false;
    const int value = text.toInt(&ok);
    // Text that is not wholly a number in int range, such as "12px" or an empty value, gives the
    // fallback.
    return ok ? value : fallback;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString line = key + QLatin1Char('=') + value;
    qsizetype header = FindSection(section);
    if (header < 0) {
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty()) lines_ << QString();
        lines_ << QLatin1Char('[') + section + QLatin1Char(']') << line;
        return;
    }
    const qsizetype existing = FindKey(header, key);
    if (existing >= 0) {
        // Replaces the whole line, including the old spelling and spacing of the key.
        lines_[existing] = line;
        return;
    }
    // After the section's last non-blank line, so blank separators stay last.
    qsizetype at = SectionEnd(header);
    // With "[A]", "x=1", "", "[B]" the end is 3 and steps back to 2, so the new key lands right
    // below "x=1". The header bound keeps it inside a section that holds only blank lines.
    while (at - 1 > header && lines_[at - 1].trimmed().isEmpty())
        --at;
    lines_.insert(at, line);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteInteger(section, key, value ? 1 : 0);
}

QString IniFile::ReadText(const QString& section, const QString& key,
                          const QString& fallback) const {
    QString value;
    return ReadString(section, key, value) ? value : fallback;
}

void IniFile::WriteText(const QString& section, const QString& key, const QString& value) {
    WriteString(section, key, value);
}

void IniFile::RemoveKey(const QString& section, const QString& key) {
    const qsizetype header = FindSection(section);
    if (header < 0) return;
    const qsizetype line = FindKey(header, key);
    if (line >= 0) lines_.removeAt(line);
}

Status IniFile::Save() const {
    QByteArray bytes;
    for (const QString& line : lines_)
        bytes += line.toUtf8() + '\n';
    return WriteFileAtomically(fileName_, bytes);
}

} // namespace plk
