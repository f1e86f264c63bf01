#pragma once
// The font list of the text effect dialog: the installed scalable font
// families, drop-down. A stored name is always shown as it is stored: a name
// the font system draws with an installed stand-in (Arial with Liberation
// Sans) gets an entry of its own, and a name drawn with nothing like it is
// listed as not installed, so a layout that moves between machines keeps
// its font. Its last entry, "Font file…", asks for a font file (TTF, OTF,
// WOFF, WOFF2) to draw the line with instead of a family; while one is
// chosen the list shows its file name, and the family stays as the one the
// line falls back to when the file is missing.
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
    // While a font file is chosen: the family chosen before it.
    QString SelectedName() const;

    // Shows the font file `fileName` (absolute) as the chosen entry; empty
    // leaves the family chosen.
    void SelectFontFile(const QString& fileName);
    // The font file chosen; empty while a family is.
    QString FontFile() const;
    // Back to the entry chosen before "Font file…" (its dialog cancelled).
    void KeepEarlierChoice();

    static QString NotInstalledText(const QString& name);
    static QString FontFileItemText();

signals:
    // "Font file…" chosen: the owner asks for the file, then calls
    // SelectFontFile or KeepEarlierChoice.
    void FontFileRequested();

private:
    int IndexOfName(const QString& name) const;
    int InsertName(const QString& name, const QString& shown);
    int KindAt(int index) const;
    void Chosen(int index);

    QString family_; // the family chosen last
    // The entry shown, and the one shown before "Font file…" was chosen: a
    // kind and the family name or file, so that inserted entries do not
    // move them.
    int shownKind_ = -1;
    QString shownName_;
    int earlierKind_ = -1;
    QString earlierName_;
};

} // namespace plk
