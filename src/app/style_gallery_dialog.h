#pragma once
// "New from Style": a gallery of the styles a new layout can start from,
// each shown by its name, its description and its three states drawn by the
// engine at their size, with their transparent corners over a page
// background the user picks.
#include "model/layout_styles.h"
#include "preview_background.h"
#include "render/composer.h"

#include <QDialog>
#include <QPixmap>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace plk {

// The three states of `layouts` side by side over `background`, their
// transparent corners left out. Null when the layout cannot be drawn.
QPixmap StyleStatesPicture(ButtonComposer& composer, const TLayoutSet& layouts,
                           const TPreviewBackground& background);

class TfrmStyleGallery : public QDialog {
    Q_OBJECT
public:
    // Removes a style of the user's own (asking first); false when it stays.
    using RemoveStyle = std::function<bool(const TLayoutStyle&)>;

    // The built-in styles, then the user's own, which `remove` can take
    // away. A style whose document cannot be read is listed, greyed, with
    // the reason as its tool tip.
    explicit TfrmStyleGallery(std::vector<TLayoutStyle> styles, QWidget* parent = nullptr,
                              std::vector<TLayoutStyle> userStyles = {}, RemoveStyle remove = {});

    // The style chosen (the selected row), and its layouts as read.
    const TLayoutStyle* ChosenStyle() const;
    const TLayoutSet* ChosenLayouts() const;

    QListWidget* StyleList = nullptr;   // one row per style
    QComboBox* BackgroundBox = nullptr; // "Checkerboard", "Light", "Dark", "Colour..."

    // The background shown (the one the dialog was given until the user
    // picks another). `pickColour` answers "Colour...": null keeps the
    // background as it was.
    void SetBackground(const TPreviewBackground& background);
    const TPreviewBackground& Background() const { return background_; }
    std::function<std::optional<QColor>(const QColor& initial)> PickColour;
    QDialogButtonBox* Buttons = nullptr; // OK ("Start from Style"), Cancel
    QPushButton* RemoveButton = nullptr; // "Remove Style": a user style only

private:
    void DrawPictures();
    void BackgroundChosen(int index);
    void UpdateButtons();
    void AddRow(const TLayoutStyle& style, bool userStyle);
    void RemoveChosen();

    std::vector<TLayoutStyle> styles_;
    std::vector<std::optional<TLayoutSet>> layouts_; // null: cannot be read
    std::vector<bool> userStyle_;
    TPreviewBackground background_;
    RemoveStyle remove_;
    ButtonComposer composer_;
};

} // namespace plk
