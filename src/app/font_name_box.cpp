/*
 * Lists font names in a combo box and keeps the stored name in the item data, apart from the shown
 * text, which may carry a note. SelectName looks a name up and, when it is missing, asks
 * StandInFamily how to label it before InsertName adds it; SelectedName reads the data, so the
 * note never reaches a layout.
 */
#include "font_name_box.h"

#include "platform/tfont.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace plk {

namespace {

constexpr int kNameRole = Qt::UserRole;

// The family drawn for `name`, through the same font set-up as the text
// engine (with its stand-ins for the Windows core fonts).
QString DrawnFamily(const QString& name) {
    TFont font;
    font.Name = name;
    // QFontInfo tells the family really matched, where the QFont itself would only repeat the one
    // asked for.
    return QFontInfo(font.ToQFont()).family();
}

} // namespace

QStringList InstalledScalableFamilies() {
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family) && QFontDatabase::isSmoothlyScalable(family))
            families << family;
    // InsertName relies on this order, which ignores letter case, to find the place of an added
    // name.
    families.sort(Qt::CaseInsensitive);
    families.removeDuplicates();
    return families;
}

QString StandInFamily(const QString& name, const QStringList& installed) {
    if (name.trimmed().isEmpty() || installed.contains(name, Qt::CaseInsensitive)) return {};
    const QString drawn = DrawnFamily(name);
    // A name unknown to the font system gets the general fallback face; a
    // name with a real stand-in is drawn with another one.
    static const QString fallback = DrawnFamily(QStringLiteral("Plakorin No Such Font 7f3a"));
    if (drawn.isEmpty() || drawn.compare(fallback, Qt::CaseInsensitive) == 0) return {};
    return installed.contains(drawn, Qt::CaseInsensitive) ? drawn : QString();
}

FontNameBox::FontNameBox(QWidget* parent) : QComboBox(parent) {
    for (const QString& family : InstalledScalableFamilies())
        addItem(family, family);
    setMaxVisibleItems(16);
    // Qt selects the first item added to an empty combo box, so the selection is cleared again.
    setCurrentIndex(-1);
}

QString FontNameBox::NotInstalledText(const QString& name) {
    return QStringLiteral("%1 (not installed)").arg(name);
}

int FontNameBox::IndexOfName(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (itemData(i, kNameRole).toString().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int FontNameBox::InsertName(const QString& name, const QString& shown) {
    int at = 0;
    // Stops at the first entry that does not sort before the name: between Alpha and Gamma, Beta
    // goes to index 1.
    while (at < count() &&
           itemData(at, kNameRole).toString().compare(name, Qt::CaseInsensitive) < 0)
        ++at;
    insertItem(at, shown, name);
    return at;
}

void FontNameBox::SelectName(const QString& name) {
    if (name.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    int index = IndexOfName(name);
    if (index < 0) {
        QStringList installed;
        for (int i = 0; i < count(); ++i)
            installed << itemData(i, kNameRole).toString();
        const bool drawnInstead = !StandInFamily(name, installed).isEmpty();
        index = InsertName(name, drawnInstead ? name : NotInstalledText(name));
    }
    setCurrentIndex(index);
}

QString FontNameBox::SelectedName() const {
    return currentIndex() < 0 ? QString() : currentData(kNameRole).toString();
}

} // namespace plk
