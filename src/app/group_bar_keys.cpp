#include "group_bar_keys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QObject>
#include <QScrollArea>
#include <QShortcut>
#include <QToolBox>

namespace plk {

namespace {

// Enter opens the page of the header that has focus, as Space does; in a
// dialog it would otherwise press the default button.
class HeaderKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                static_cast<QAbstractButton*>(watched)->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Opens page `index` and gives its header the focus, so that the focus is
// never left on a control of the page just closed (hidden now).
void OpenPage(QToolBox* bar, int index) {
    if (index < 0 || index >= bar->count()) return;
    bar->setCurrentIndex(index);
    const QList<QAbstractButton*> headers = GroupBarHeaders(bar);
    if (index < headers.size()) headers[index]->setFocus(Qt::ShortcutFocusReason);
}

} // namespace

QList<QAbstractButton*> GroupBarHeaders(QToolBox* bar) {
    return bar->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
}

void MakeGroupBarKeyboardReachable(QToolBox* bar, QWidget* window) {
    auto* keys = new HeaderKeys(bar);
    // The bar wraps each page in a scroll area of its own, which would be a
    // Tab stop that shows no focus.
    for (QScrollArea* page : bar->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly))
        page->setFocusPolicy(Qt::NoFocus);
    const QList<QAbstractButton*> headers = GroupBarHeaders(bar);
    for (int i = 0; i < headers.size(); ++i) {
        QAbstractButton* header = headers[i];
        // Tab stops there; a click opens the page and leaves the focus where it was.
        header->setFocusPolicy(Qt::TabFocus);
        header->installEventFilter(keys);
        if (i < 9) {
            const QString key = QStringLiteral("Alt+%1").arg(i + 1);
            header->setToolTip(QStringLiteral("Open this page (%1)").arg(key));
            auto* open = new QShortcut(QKeySequence(key), window);
            QObject::connect(open, &QShortcut::activated, bar, [bar, i] { OpenPage(bar, i); });
        }
    }
    auto step = [bar](int by) {
        const int n = bar->count();
        if (n > 0) OpenPage(bar, (bar->currentIndex() + by + n) % n);
    };
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), window);
    QObject::connect(next, &QShortcut::activated, bar, [step] { step(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), window);
    QObject::connect(previous, &QShortcut::activated, bar, [step] { step(-1); });
}

} // namespace plk
