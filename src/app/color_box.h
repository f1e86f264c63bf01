#pragma once
// A colour box: the sixteen standard colours by name, "None", "Default" and a
// custom entry that opens the colour dialog. A colour matching no entry is
// shown as the custom entry, so any stored value comes back unchanged.
#include "platform/colors.h"

#include <QComboBox>
#include <functional>

namespace plk {

class UserDialogs;

class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(UserDialogs& dialogs, QWidget* parent = nullptr);

    TColor Selected() const;
    // Selects the entry of `color`, or the custom entry holding it; never
    // emits ColorChanged.
    void SetSelected(TColor color);

    static constexpr int kCustomIndex = 0;

    // The list is as wide as its longest entry, however narrow the box.
    void showPopup() override;

    // What the colour is set for ("Mouse Over"), asked each time the colour
    // dialog opens; its title is the box's label and this: "Shadow Color –
    // Mouse Over".
    void SetDialogContext(std::function<QString()> context) { context_ = std::move(context); }
    QString DialogTitle() const;

signals:
    // The user picked another colour.
    void ColorChanged();

private:
    void OnActivated(int index);
    void SetCustomColor(TColor color);

    UserDialogs& dialogs_;
    std::function<QString()> context_;
    int lastIndex_ = 1;
};

// The entries after the custom one, in list order: name and value.
struct NamedColor {
    const char* Name;
    TColor Value;
};
extern const NamedColor kColorBoxEntries[18];

} // namespace plk
