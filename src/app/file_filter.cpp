/*
 * Parses classic filter strings into entries, turns them into Qt name filters and works out file
 * name extensions. A Qt name filter is mapped back to its entry by building the same text again,
 * so both directions depend on QtNameFilter. The extension functions share ExtensionDot, and so
 * agree on which names have an extension.
 */
#include "file_filter.h"

namespace plk {

namespace {

// Start of the last path component; both separators count, since layout files
// made on Windows carry backslashes.
qsizetype NameStart(const QString& fileName) {
    const qsizetype slash =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    // With no separator lastIndexOf gives -1, so the name starts at 0.
    return slash + 1;
}

// Position of the extension's dot, or -1.
qsizetype ExtensionDot(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // In "my.folder/button" the dot is at 2 and the name starts at 10, so there is no extension; a
    // dot that ends the name does not count either.
    if (dot < NameStart(fileName) || dot == fileName.size() - 1) return -1;
    return dot;
}

QString Dotted(const QString& extension) {
    if (extension.isEmpty() || extension.startsWith(QLatin1Char('.'))) return extension;
    return QLatin1Char('.') + extension;
}

} // namespace

QString FilterEntry::FirstExtension() const {
    if (Patterns.isEmpty()) return {};
    const QString ext = FileExtension(Patterns.first());
    // "*.*" yields ".*", which is still a pattern and no extension to give a file.
    return ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')) ? QString() : ext;
}

QString FilterEntry::QtNameFilter() const {
    const QString patterns = QLatin1Char('(') + Patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    // "Animated GIF(*.gif)" already names its patterns; saying them twice is noise.
    if (Description.endsWith(patterns)) return Description;
    return Description + QLatin1Char(' ') + patterns;
}

FileFilter::FileFilter(const QString& classicFilter) {
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    // Works in pairs: "A|*.a|B" gives one entry, as B has no pattern part after it.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry entry;
        entry.Description = parts[i];
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            entry.Patterns << p.trimmed();
        entries_ << entry;
    }
}

const FilterEntry& FileFilter::Entry(int index) const {
    static const FilterEntry none;
    // ClampIndex gives 0 even for an empty list, where there is no entry 0 to return.
    if (entries_.isEmpty()) return none;
    return entries_[ClampIndex(index)];
}

int FileFilter::ClampIndex(int index) const {
    return index >= 0 && index < Count() ? index : 0;
}

QStringList FileFilter::QtNameFilters() const {
    QStringList out;
    for (const FilterEntry& e : entries_)
        out << e.QtNameFilter();
    return out;
}

int FileFilter::IndexOfQtNameFilter(const QString& nameFilter) const {
    for (int i = 0; i < Count(); ++i)
        if (entries_[i].QtNameFilter() == nameFilter) return i;
    return -1;
}

QString FileExtension(const QString& fileName) {
    const qsizetype dot = ExtensionDot(fileName);
    return dot < 0 ? QString() : fileName.mid(dot);
}

QString SwapExtension(const QString& fileName, const QString& extension) {
    const qsizetype dot = ExtensionDot(fileName);
    // "button.png" with "gif" becomes "button.gif"; an empty extension leaves the name whole.
    if (dot < 0 || extension.isEmpty()) return fileName;
    return fileName.left(dot) + Dotted(extension);
}

QString WithDefaultExtension(const QString& fileName, const QString& extension) {
    if (fileName.isEmpty() || extension.isEmpty() || ExtensionDot(fileName) >= 0) return fileName;
    QString name = fileName;
    // "button." means no extension; the dialog would not keep the lone dot.
    while (name.endsWith(QLatin1Char('.')) && name.size() > NameStart(name))
        name.chop(1);
    return name + Dotted(extension);
}

} // namespace plk
