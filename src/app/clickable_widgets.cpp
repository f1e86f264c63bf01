/*
 * Turns two plain widgets into click targets: a left button released inside the widget is emitted
 * as Clicked(), while a release after dragging out of it is ignored.
 */
#include "clickable_widgets.h"

#include <QMouseEvent>

namespace plk {

StateBox::StateBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setCursor(Qt::PointingHandCursor);
    SetSelectedLook(false);
}

void StateBox::SetSelectedLook(bool selected) {
    setFlat(selected);
    QFont f = font();
    f.setBold(selected);
    setFont(f);
    // The caption colour alone; a style sheet here would restyle the whole box.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, selected ? QColor(Qt::blue) : QColor(Qt::black));
    setPalette(p);
}

void StateBox::mouseReleaseEvent(QMouseEvent* event) {
    QGroupBox::mouseReleaseEvent(event);
    // position() is relative to the widget, as rect() is; after a press the release is delivered
    // here even when the pointer has left the widget.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

ClickableImage::ClickableImage(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

} // namespace plk
