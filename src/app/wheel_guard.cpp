#include "wheel_guard.h"

#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace plk {

namespace {

bool TakesWheelAsEdit(QObject* object) {
    return qobject_cast<QAbstractSpinBox*>(object) || qobject_cast<QComboBox*>(object);
}

class WheelGuard : public QObject {
public:
    explicit WheelGuard(QObject* parent) : QObject(parent) {}

    void Guard(QWidget* widget) {
        if (!TakesWheelAsEdit(widget)) return;
        // Strong focus: a click or Tab gives focus, a passing wheel does not.
        widget->setFocusPolicy(Qt::StrongFocus);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            auto* widget = static_cast<QWidget*>(watched);
            if (!widget->hasFocus()) {
                // Ignored and filtered: the wheel goes on to the parents,
                // where the page's scroll area takes it.
                event->ignore();
                return true;
            }
        }
        return false;
    }
};

} // namespace

void GuardWheelEdits(QWidget* root) {
    auto* guard = new WheelGuard(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        guard->Guard(w);
}

} // namespace plk
