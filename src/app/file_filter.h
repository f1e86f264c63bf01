#pragma once
// File-type filters written the classic way, "Description|*.a;*.b|...", and
// the extension rules of the file dialogs built on them.
#include <QList>
#include <QString>
#include <QStringList>

namespace plk {

struct FilterEntry {
    QString Description;  // "PaintBrush (PCX)"
    QStringList Patterns; // "*.pcx"
    // ".pcx": the extension of the first pattern; empty for "*" or "*.*".
    QString FirstExtension() const;
    // The entry as a Qt name filter: "PaintBrush (PCX) (*.pcx)"; a description
    // that ends with its patterns already is taken as it is.
    QString QtNameFilter() const;
};

class FileFilter {
public:
    FileFilter() = default;
    // Parses "Description|patterns|Description|patterns"; patterns are
    // separated by ';' and empty ones (a trailing ';') are dropped.
    explicit FileFilter(const QString& classicFilter);

    int Count() const { return int(entries_.size()); }
    // The entry at `index`, or the first one when the index is out of range.
    const FilterEntry& Entry(int index) const;
    int ClampIndex(int index) const;
    QStringList QtNameFilters() const;
    // Index of a Qt name filter as QtNameFilters() gives it; -1 if none.
    int IndexOfQtNameFilter(const QString& nameFilter) const;

private:
    QList<FilterEntry> entries_;
};

// ".png" for "C:/x/button.png", "" for a name without extension. Only the
// last path component counts, so "my.folder/button" has none.
QString FileExtension(const QString& fileName);

// The name with its extension replaced by `extension` (".gif"); a name without
// extension is returned as it is. What the save dialog does to the typed name
// when another file type is chosen.
QString SwapExtension(const QString& fileName, const QString& extension);

// The name with `extension` appended when it has none. `extension` may be
// given with or without its dot ("PL4", ".jpg").
QString WithDefaultExtension(const QString& fileName, const QString& extension);

} // namespace plk
