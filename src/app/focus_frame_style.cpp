/*
 * Wraps the application's style so that the usual drawing comes first and a focus rectangle is
 * then laid over tool box tabs and default push buttons that hold the keyboard focus.
 */
#include "focus_frame_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace plk {

namespace {

class FocusFrameStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (!(option->state & State_HasFocus)) return;
        // The frame sits two pixels in from each edge: a 200 by 24 tab gets one of 196 by 20.
        if (element == CE_ToolBoxTab) {
            DrawFocusFrame(option, option->rect.adjusted(2, 2, -2, -2), painter, widget);
        } else if (element == CE_PushButton) {
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            if (button && (button->features & QStyleOptionButton::DefaultButton))
                DrawFocusFrame(option, subElementRect(SE_PushButtonFocusRect, option, widget),
                               painter, widget);
        }
    }

private:
    void DrawFocusFrame(const QStyleOption* option, const QRect& rect, QPainter* painter,
                        const QWidget* widget) const {
        QStyleOptionFocusRect focus;
        // Copies only the fields common to all style options, rect among them, so the frame's own
        // rect has to be set afterwards.
        focus.QStyleOption::operator=(*option);
        focus.rect = rect;
        focus.backgroundColor = option->palette.color(QPalette::Button);
        // Asked through proxy() so that a style wrapped around this one still has its say.
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
};

} // namespace

void InstallFocusFrameStyle() {
    // Over the style the desktop (or -style) chose.
    QApplication::setStyle(new FocusFrameStyle);
}

} // namespace plk
