/*
 * Paints a label's text shortened to the width it has at that moment, while text() keeps the whole
 * path for callers and the tool tip.
 */
#include "path_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace plk {

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

QString PathLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

bool PathLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Always the path of now; no tool tip for an empty label.
        const auto* help = static_cast<QHelpEvent*>(event);
        if (text().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

// Takes the place of QLabel's own painting, which would draw the whole text and clip it at the
// edge.
void PathLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, ShownText());
}

} // namespace plk
