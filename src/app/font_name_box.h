#pragma once
// The font list of the text effect dialog: the installed scalable font
// families, drop-down. A stored name is always shown as it is stored: a name
// the font system draws with an installed stand-in (Arial with Liberation
// Sans) gets an entry of its own, and a name drawn with nothing like it is
// listed as not installed, so a layout that moves between machines keeps
// its font.
#include <QComboBox>
#include <QString>
#include <QStringList>

namespace plk {

// The installed families that scale smoothly, as the font system lists them.
QStringList InstalledScalableFamilies();

// The installed family the font system draws `name` with in its place, or
// empty when `name` is installed itself or only the general fallback (the
// face any unknown name gets) would draw it.
QString StandInFamily(const QString& name, const QStringList& installed);

class FontNameBox : public QComboBox {
    Q_OBJECT
public:
    explicit FontNameBox(QWidget* parent = nullptr);

    // Selects the entry of `name`, letter case ignored; a name not listed is
    // added (marked as not installed when nothing stands in for it). An
    // empty name selects nothing.
    void SelectName(const QString& name);
    // The name of the selected entry as stored; empty when none is selected.
    QString SelectedName() const;

    static QString NotInstalledText(const QString& name);

private:
    int IndexOfName(const QString& name) const;
    int InsertName(const QString& name, const QString& shown);
};

} // namespace plk
