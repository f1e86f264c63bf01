/*
 * Keeps a combo box in step with a colour value held as item data: entry 0 carries whatever custom
 * colour was last put in, the others a fixed one. lastIndex_ remembers the entry in force, because
 * Qt has already moved the current index by the time OnActivated runs. Loading through SetSelected
 * stays silent, since activated comes from user choices alone.
 */
#include "color_box.h"

#include "user_dialogs.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace plk {

const NamedColor kColorBoxEntries[18] = {
    {"Black", clBlack},   {"Maroon", clMaroon},   {"Green", clGreen}, {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple},   {"Teal", clTeal},   {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},         {"Lime", clLime},   {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},   {"White", clWhite},
    {"None", clNone},     {"Default", clDefault},
};

namespace {

constexpr int kValueRole = Qt::UserRole;

QIcon Swatch(TColor color) {
    QPixmap pixmap(14, 14);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // A one-pixel pen draws one pixel past the given width and height, so 13 by 13 outlines the
    // whole 14 by 14 swatch.
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

} // namespace

ColorBox::ColorBox(UserDialogs& dialogs, QWidget* parent) : QComboBox(parent), dialogs_(dialogs) {
    addItem(Swatch(clBlack), QStringLiteral("Custom\u2026"), int(clBlack));
    for (const NamedColor& c : kColorBoxEntries)
        addItem(Swatch(c.Value), QString::fromLatin1(c.Name), int(c.Value));
    setCurrentIndex(lastIndex_);
    setMaxVisibleItems(count());
    connect(this, &QComboBox::activated, this, &ColorBox::OnActivated);
}

TColor ColorBox::Selected() const {
    return currentData(kValueRole).toInt();
}

void ColorBox::SetSelected(TColor color) {
    // Entry 0 is the custom one; a listed colour selects its own entry.
    int index = -1;
    for (int i = 1; i < count(); ++i)
        if (itemData(i, kValueRole).toInt() == color) index = i;
    if (index < 0) {
        SetCustomColor(color);
        index = kCustomIndex;
    }
    lastIndex_ = index;
    setCurrentIndex(index);
}

void ColorBox::showPopup() {
    QAbstractItemView* list = view();
    const int frame = 2 * list->frameWidth();
    list->setMinimumWidth(list->sizeHintForColumn(0) + frame);
    QComboBox::showPopup();
}

QString ColorBox::DialogTitle() const {
    QString title;
    // A label "Font &Color:" with this box as its buddy gives "Font Color"; without such a label
    // the title is the context alone.
    for (const QLabel* label : window()->findChildren<QLabel*>())
        if (label->buddy() == this)
            title = label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':'));
    const QString context = context_ ? context_() : QString();
    if (context.isEmpty()) return title;
    return title.isEmpty() ? context : title + QStringLiteral(" \u2013 ") + context;
}

// Leaves lastIndex_ and the current index alone; the callers see to them.
void ColorBox::SetCustomColor(TColor color) {
    setItemData(kCustomIndex, int(color), kValueRole);
    setItemIcon(kCustomIndex, Swatch(color));
}

void ColorBox::OnActivated(int index) {
    if (index == kCustomIndex) {
        // The dialog starts at the colour the box held before this choice.
        const std::optional<QColor> picked =
            dialogs_.PickColor(ToQColor(itemData(lastIndex_).toInt()), DialogTitle());
        if (!picked) { // cancelled: the colour stays what it was
            setCurrentIndex(lastIndex_);
            return;
        }
        SetCustomColor(FromQColor(*picked));
    }
    // Choosing the same listed entry again changes nothing, but the custom entry may hold a new
    // colour under the same index, so it goes on to the signal.
    if (index == lastIndex_ && index != kCustomIndex) return;
    lastIndex_ = index;
    emit ColorChanged();
}

} // namespace plk
