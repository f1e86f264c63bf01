/*
 * Filters the events of a whole widget tree so that chosen window shortcuts get past the boxes
 * that would claim them. Watch installs one shared filter on the root and its widgets, and
 * ChildAdded events extend it to later ones. Before a shortcut runs, Qt offers the key to the
 * focused widget as a ShortcutOverride, and accepting it there would suppress the shortcut.
 */
#include "window_shortcuts.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace plk {

namespace {

bool ClaimsEditingKeys(QObject* object) {
    return qobject_cast<QLineEdit*>(object) || qobject_cast<QAbstractSpinBox*>(object);
}

class ShortcutPassage : public QObject {
public:
    ShortcutPassage(QObject* parent, const QList<QAction*>& actions) : QObject(parent) {
        for (QAction* a : actions)
            actions_ << a;
    }

    void Watch(QObject* object) {
        // Every widget below the root, so that boxes built later are watched too.
        object->installEventFilter(this);
        for (QObject* child : object->children())
            if (child->isWidgetType()) Watch(child);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // Watch descends again because the new child may already have children of its own.
            if (child->isWidgetType()) Watch(child);
            return false;
        }
        if (event->type() != QEvent::ShortcutOverride || !ClaimsEditingKeys(watched)) return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QPointer<QAction>& a : actions_) {
            // The QPointer turns null when its action is deleted. A disabled action leaves the key
            // to the box.
            if (a && a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) {
                // Not taken by the box: the window's shortcut runs instead.
                event->ignore();
                return true;
            }
        }
        return false;
    }

private:
    QList<QPointer<QAction>> actions_;
};

} // namespace

void KeepShortcutsForTheWindow(QWidget* root, const QList<QAction*>& actions) {
    // Owned by `root` as its parent, so the filter lives as long as the tree.
    auto* passage = new ShortcutPassage(root, actions);
    passage->Watch(root);
}

} // namespace plk
