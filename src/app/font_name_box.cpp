/*
 * Fills a combo box with font families and a last entry that asks for a file, and tracks which
 * choice is in force. An entry's meaning lies in its item data, read through KindAt, since
 * inserted entries shift the indexes. Chosen runs when the current index changes and updates the
 * shown and family fields; for the last entry it only saves the shown choice as the earlier one.
 * The owner then answers FontFileRequested with SelectFontFile or KeepEarlierChoice.
 */
#include "font_name_box.h"

#include "platform/tfont.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>

namespace plk {

namespace {

constexpr int kNameRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
enum ItemKind { kFamily = 0, kFile = 1, kAskForFile = 2 };

// The family drawn for `name`, through the same font set-up as the text
// engine (with its stand-ins for the Windows core fonts).
QString DrawnFamily(const QString& name) {
    TFont font;
    font.Name = name;
    return QFontInfo(font.ToQFont()).family();
}

} // namespace

QStringList InstalledScalableFamilies() {
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family) && QFontDatabase::isSmoothlyScalable(family))
            families << family;
    // InsertName relies on this order, with letter case ignored, to find the place of a new name.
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
    insertSeparator(count());
    addItem(FontFileItemText());
    setItemData(count() - 1, kAskForFile, kKindRole);
    setItemData(count() - 1, QStringLiteral("Draw the line with a TTF, OTF, WOFF or WOFF2 file"),
                Qt::ToolTipRole);
    setMaxVisibleItems(16);
    // The first addItem selected entry 0; this undoes it before Chosen is connected, so no family
    // counts as chosen yet.
    setCurrentIndex(-1);
    // Connected before any owner's handler, so what they read is current.
    connect(this, &QComboBox::currentIndexChanged, this, &FontNameBox::Chosen);
    // activated follows user choices alone, so setCurrentIndex from code never asks for a file.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (KindAt(index) == kAskForFile) emit FontFileRequested();
    });
}

QString FontNameBox::FontFileItemText() {
    return QStringLiteral("Font file\u2026");
}

int FontNameBox::KindAt(int index) const {
    if (index < 0) return -1;
    // Family entries carry a name but no kind, the last entry a kind but no name, the separator
    // neither.
    const QVariant kind = itemData(index, kKindRole);
    if (kind.isValid()) return kind.toInt();
    return itemData(index, kNameRole).isValid() ? kFamily : -1; // -1: the separator
}

void FontNameBox::Chosen(int index) {
    const int kind = KindAt(index);
    if (kind == kAskForFile) {
        earlierKind_ = shownKind_;
        earlierName_ = shownName_;
        return;
    }
    shownKind_ = kind;
    shownName_ = index < 0 ? QString() : itemData(index, kNameRole).toString();
    // A file leaves family_ alone, which keeps the fallback family for SelectedName.
    if (kind == kFamily || index < 0) family_ = shownName_;
}

void FontNameBox::SelectFontFile(const QString& fileName) {
    if (fileName.isEmpty()) return;
    int at = -1;
    // There is at most one file entry, so a second file takes over the place of the first.
    for (int i = 0; i < count() && at < 0; ++i)
        if (KindAt(i) == kFile) at = i;
    if (at < 0) {
        at = count() - 1; // just before "Font file…"
        insertItem(at, QString());
        setItemData(at, kFile, kKindRole);
    }
    // Text and data go in before setCurrentIndex, whose signal lets listeners read FontFile().
    setItemText(at, QFileInfo(fileName).fileName());
    setItemData(at, fileName, kNameRole);
    setItemData(at, fileName, Qt::ToolTipRole);
    setCurrentIndex(at);
    Chosen(at); // also when it was the entry shown, with another file
}

QString FontNameBox::FontFile() const {
    return KindAt(currentIndex()) == kFile ? currentData(kNameRole).toString() : QString();
}

// The earlier family is found again by name, not by index; with nothing chosen earlier the box
// goes back to -1.
void FontNameBox::KeepEarlierChoice() {
    if (earlierKind_ == kFile)
        SelectFontFile(earlierName_);
    else
        setCurrentIndex(earlierKind_ == kFamily ? IndexOfName(earlierName_) : -1);
}

QString FontNameBox::NotInstalledText(const QString& name) {
    return QStringLiteral("%1 (not installed)").arg(name);
}

int FontNameBox::IndexOfName(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (KindAt(i) == kFamily &&
            itemData(i, kNameRole).toString().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int FontNameBox::InsertName(const QString& name, const QString& shown) {
    // With Cantarell and DejaVu Sans listed, Courier New goes in at 1. The item data holds the
    // plain name, so a "(not installed)" mark never reaches SelectedName.
    int at = 0;
    while (at < count() && KindAt(at) == kFamily &&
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
            if (KindAt(i) == kFamily) installed << itemData(i, kNameRole).toString();
        const bool drawnInstead = !StandInFamily(name, installed).isEmpty();
        index = InsertName(name, drawnInstead ? name : NotInstalledText(name));
    }
    setCurrentIndex(index);
}

QString FontNameBox::SelectedName() const {
    return KindAt(currentIndex()) == kFamily ? currentData(kNameRole).toString() : family_;
}

} // namespace plk
