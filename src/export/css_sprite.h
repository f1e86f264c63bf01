#pragma once
// The CSS page of sprites: one link per caption whose background is the
// button's sprite (sprite_sheet.h), moved by :hover, :focus-visible and
// :active style rules to show the Mouse Over or Mouse Down image. A link
// with a background has no image to carry a name, so each holds its caption
// as visually hidden text ("Button N" for an empty one). At a scale above 1
// each sprite is also offered drawn that many times larger through
// image-set(), sized down to the button's width and height, so that it is
// sharp on high-density screens. UTF-8, lines end with LF (CssPageLine).
#include "html_page.h"

#include <QString>

namespace plk {

// The sprite page's lines given to `page` as the buttons are made: the
// opening at once, then AddButton for buttons 0, 1, 2, ... in order, then
// Finish. The link to the page itself (the current button) is shown
// pressed. Without `buttonRules` each link names its sprite in a style
// attribute; with it, the link has the class "spriteN" and its rule goes to
// `buttonRules` (a style sheet of its own), so the page holds no style
// attribute.
class CssSpriteWriter {
public:
    CssSpriteWriter(const QString& prefix, const QString& extension, int width, int height,
                    THtmlOrientation orientation, int scale, TLineSink page,
                    TLineSink buttonRules = {}, const QString& language = {});
    void AddButton(int i, const QString& captionLine);
    // With the button's link, title and names; the current button shows
    // its Mouse Down part whatever the pointer does.
    void AddButton(int i, const QString& captionLine, const TPageButton& button);
    void Finish();

private:
    // The background declarations of the button's sprite, URLs in `quote`.
    QString Background(const TButtonFileName& name, QChar quote) const;

    QString prefix_;
    QString extension_;
    int scale_;
    TLineSink add_;
    TLineSink rules_;
};

} // namespace plk
