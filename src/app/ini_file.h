#pragma once
// A small INI file in the classic desktop form: "[Section]" headers and
// "Key=Value" lines, names compared without regard to case. Writing changes
// only the keys written and keeps every other line as it was.
#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace plk {

class IniFile {
public:
    // Reads the file when it exists; a missing or unreadable file reads as empty.
    explicit IniFile(QString fileName);

    const QString& FileName() const { return fileName_; }

    // The stored whole number, or `fallback` when the key is missing or holds
    // no number.
    int ReadInteger(const QString& section, const QString& key, int fallback) const;
    // A number other than 0 is true.
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;

    void WriteInteger(const QString& section, const QString& key, int value);
    // Written as 1 or 0.
    void WriteBool(const QString& section, const QString& key, bool value);

    // The stored text as written, or `fallback` when the key is missing.
    QString ReadText(const QString& section, const QString& key,
                     const QString& fallback = {}) const;
    void WriteText(const QString& section, const QString& key, const QString& value);
    // Removes the key's line; nothing when it is not there.
    void RemoveKey(const QString& section, const QString& key);

    // Writes the file (through a temporary file, so a failure keeps the old one).
    Status Save() const;

private:
    // Index of the section's header line, or -1.
    qsizetype FindSection(const QString& section) const;
    // Index of the key's line inside the section starting after `header`, or -1.
    qsizetype FindKey(qsizetype header, const QString& key) const;
    qsizetype SectionEnd(qsizetype header) const;
    bool ReadString(const QString& section, const QString& key, QString& value) const;
    void WriteString(const QString& section, const QString& key, const QString& value);

    QString fileName_;
    QStringList lines_;
};

} // namespace plk
