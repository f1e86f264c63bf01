// The editor for a keyboard user: every page and group opens from the keys,
// each Tab stop shows its focus, the captions box lets Tab go on, and every
// dialog's labels and boxes carry Alt shortcuts that do not clash.
#include "app/font_settings_form.h"
#include "app/group_bar_keys.h"
#include "app/multi_export_dialog.h"
#include "support/app_fixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolBox>
#include <functional>
#include <map>

namespace plk::test {
namespace {

using KeyboardTest = EditorTest;

// Several rounds are needed because handling one batch of events can post another: an activation
// brings a focus change, and that brings a repaint. Without a waiting time the call returns once
// nothing is pending, so it does not wait for later timers.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Keyboard focus lives in the active window, so a window that is merely shown may have no focus
// widget yet. Run this before typing keys into a window or asking which widget has the focus.
void Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    Settle();
}

// A key as the user types it: to the focus widget, shortcuts first (Qt tries
// them for key presses that do not come from the window system, too).
void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {}) {
    // With no focus widget the key goes to the window itself, so the first Tab in a fresh window
    // still has somewhere to arrive.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    // The target is looked up again because the press may have moved the focus, as Tab does; the
    // release then goes to the new focus widget. For Space on a button both go to the same widget,
    // which is what makes a click.
    target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
    Settle();
}

// Presses Tab until `wanted` has the focus; false when it never gets it.
bool TabTo(QWidget* window, QWidget* wanted) {
    // The focus is checked before each key, so a widget that already has it counts without a Tab.
    // The limit ends the search when Tab circles through other widgets or is held by one of them.
    for (int i = 0; i < 200; ++i) {
        if (QApplication::focusWidget() == wanted) return true;
        Key(window, Qt::Key_Tab);
    }
    return false;
}

// Opens a dialog through `open` and runs `act` on it while it is shown.
void WithDialog(ScriptedDialogs& dialogs, const std::function<void()>& open,
                const std::function<void(QDialog&)>& act) {
    // The action must be queued before `open` runs, since a modal dialog keeps `open` busy until
    // it closes. The action activates the dialog first, so that `act` can type keys, and ends it
    // as Cancel would.
    dialogs.ModalActions.push_back([act](QDialog& d) {
        Activate(&d);
        act(d);
        return int(QDialog::Rejected);
    });
    open();
}

// Runs `check` on each view of the dialogs, named for its messages: every
// group of Text Settings, then Multiple Export and Export Animation.
void ForEachDialogView(ScriptedDialogs& dialogs, const MainFormControls& c,
                       const std::function<void(QWidget*, const QString&)>& check) {
    // The views share one opening of Text Settings: `check` runs once per group while the dialog
    // stays up, so whatever it leaves focused or changed is still there for the next group.
    WithDialog(
        dialogs, [&] { c.ButtonText1->click(); },
        [&](QDialog& d) {
            // The cast is unchecked and relies on ButtonText1 opening this form and no other
            // dialog.
            QToolBox* bar = static_cast<TfrmFontSettings&>(d).Controls().GroupBar;
            for (int page = 0; page < bar->count(); ++page) {
                bar->setCurrentIndex(page);
                check(&d, bar->itemText(page));
            }
        });
    // Each of these dialogs is a single view, opened and closed in its own turn; its window title
    // serves as the name in messages.
    for (QAction* opens : {c.ExportMultiple1, c.ExportAnimated1})
        WithDialog(
            dialogs, [&] { opens->trigger(); }, [&](QDialog& d) { check(&d, d.windowTitle()); });
}

// Expects an active window and a bar with at least three pages, whose first page holds a combo box
// and a number box. An ASSERT that fails here leaves only this function, not the test that called
// it.
void ExpectPagesOpenFromTheKeyboard(QWidget* window, QToolBox* bar) {
    const QList<QAbstractButton*> headers = GroupBarHeaders(bar);
    // Below, headers[i] stands for page i, so the counts have to agree before anything is indexed.
    ASSERT_EQ(headers.size(), bar->count());
    // Tab to a header, then Space; another with Enter.
    for (int i = bar->count() - 1; i >= 0; --i) {
        // Going from the last page to the first means that, from a bar open on page 0, each Space
        // has a real change to make. Counting upwards, page 0 would pass even if the key did
        // nothing.
        ASSERT_TRUE(TabTo(window, headers[i])) << bar->itemText(i).toStdString();
        Key(window, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_EQ(bar->currentIndex(), i) << "Space on " << bar->itemText(i).toStdString();
    }
    // The loop ended on page 0, so page 2 can only be current if Enter opened it.
    ASSERT_TRUE(TabTo(window, headers[2]));
    Key(window, Qt::Key_Return);
    EXPECT_EQ(bar->currentIndex(), 2) << "Enter";
    // In a dialog an Enter that the focus widget does not take goes on to the default button,
    // which could close the window.
    EXPECT_TRUE(window->isVisible()) << "Enter on a header closed the window";
    // From a control inside the open page, too.
    bar->setCurrentIndex(0);
    // Handles the events of the page change before the focus is set; a control that is still
    // hidden cannot take the focus at once.
    Activate(window);
    QWidget* inside = bar->widget(0)->findChild<QComboBox*>();
    ASSERT_NE(inside, nullptr);
    inside->setFocus(Qt::TabFocusReason);
    // The three keys walk the pages 0, 1, 2 and back to 1, so both directions are tried away from
    // the ends of the bar.
    Key(window, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(bar->currentIndex(), 1) << "Ctrl+PgDown";
    Key(window, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(bar->currentIndex(), 2) << "Ctrl+PgDown";
    Key(window, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(bar->currentIndex(), 1) << "Ctrl+PgUp";
    // The combo box that had the focus sits on page 0, now closed, so the focus has to move to
    // something visible.
    EXPECT_EQ(QApplication::focusWidget(), headers[1]) << "the focus follows the page";
    // A number box keeps PgUp and PgDown, not Ctrl+PgUp and Ctrl+PgDown.
    bar->setCurrentIndex(0);
    QAbstractSpinBox* spin = bar->widget(0)->findChild<QAbstractSpinBox*>();
    ASSERT_NE(spin, nullptr);
    spin->setFocus(Qt::TabFocusReason);
    // The number is kept from before the key: a spin box steps its value on PgDown, so a changed
    // text would show that the box took the key as well as the bar.
    const QString number = spin->text();
    Key(window, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(bar->currentIndex(), 1) << "Ctrl+PgDown in a number box";
    EXPECT_EQ(spin->text(), number);
    for (int i = bar->count() - 1; i >= 0; --i) {
        // Qt's digit keys have consecutive codes, so i = 0 gives Alt+1 and i = 2 gives Alt+3.
        // Starting from page 1 and counting down, each key again has to change the page.
        Key(window, Qt::Key_1 + i, Qt::AltModifier);
        EXPECT_EQ(bar->currentIndex(), i) << "Alt+" << i + 1;
    }
}

TEST_F(KeyboardTest, EveryOptionPageOpensFromTheKeyboard) {
    Start();
    Activate(&Form());
    ExpectPagesOpenFromTheKeyboard(&Form(), C().OptionBar);
}

TEST_F(KeyboardTest, EveryGroupOfTheTextEffectDialogOpensFromTheKeyboard) {
    Start();
    // Set inside the dialog's action. Without it the test would pass with nothing checked if the
    // button opened no dialog.
    bool shown = false;
    WithDialog(
        dialogs, [&] { C().ButtonText1->click(); },
        [&](QDialog& d) {
            shown = true;
            ExpectPagesOpenFromTheKeyboard(&d,
                                           static_cast<TfrmFontSettings&>(d).Controls().GroupBar);
        });
    EXPECT_TRUE(shown);
}

// Every Tab stop of `window`, in order, once round (at most 200).
QList<QWidget*> TabStops(QWidget* window) {
    QList<QWidget*> stops;
    window->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 200; ++i) {
        Key(window, Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        // The round ends at the first widget seen before: A, B, C, A gives three stops. A widget
        // that keeps Tab for itself is seen twice running and so ends the list there.
        if (!w || stops.contains(w)) break;
        stops << w;
    }
    return stops;
}

QString Describe(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()),
                                       w->objectName());
}

// Each stop looks different with the focus than without it.
void ExpectFocusShows(QWidget* window, const QString& where) {
    // The stops are gathered before the loop, since the loop moves the focus by hand and would
    // disturb the Tab order walk.
    const QList<QWidget*> stops = TabStops(window);
    // An empty or very short list would let the loop below pass without having compared much.
    EXPECT_GT(stops.size(), 3) << where.toStdString();
    for (QWidget* w : stops) {
        // The reason matters: Qt styles may draw a focus frame only when the focus came from the
        // keyboard, so another reason could hide a frame the user would see.
        w->setFocus(Qt::TabFocusReason);
        Settle();
        const QImage focused = w->grab().toImage();
        w->clearFocus();
        Settle();
        const QImage unfocused = w->grab().toImage();
        // The images are compared pixel by pixel, so any visible difference is enough: a frame, a
        // text cursor or a changed colour.
        EXPECT_NE(focused, unfocused)
            << where.toStdString() << ": " << Describe(w).toStdString() << " shows no focus";
    }
}

TEST_F(KeyboardTest, EveryTabStopOfTheMainWindowShowsItsFocus) {
    Start();
    Activate(&Form());
    // Controls on a closed page are hidden and are no Tab stops, so the round is made again with
    // each page open.
    for (int page = 0; page < C().OptionBar->count(); ++page) {
        C().OptionBar->setCurrentIndex(page);
        ExpectFocusShows(&Form(), C().OptionBar->itemText(page));
    }
}

TEST_F(KeyboardTest, EveryTabStopOfTheDialogsShowsItsFocus) {
    Start();
    ForEachDialogView(dialogs, C(), ExpectFocusShows);
    // An action still queued means that one of the dialogs did not open and its checks did not
    // run.
    EXPECT_TRUE(dialogs.ModalActions.empty());
}

TEST_F(KeyboardTest, TabLeavesTheCaptionsBox) {
    Start();
    WithDialog(
        dialogs, [&] { C().ExportMultiple1->trigger(); },
        [&](QDialog& d) {
            auto* memo = static_cast<TfrmMultiExport&>(d).Memo1;
            memo->setFocus(Qt::TabFocusReason);
            memo->setPlainText(QStringLiteral("Home"));
            // The key carries the tab character as a real keyboard would send it. A box that typed
            // it would then hold "\tHome", as setPlainText leaves the cursor at the start.
            Key(&d, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("Home"));
            EXPECT_NE(QApplication::focusWidget(), memo);
        });
}

// The tab before a caption's link: Ctrl+Tab types it, and the box keeps
// the focus.
TEST_F(KeyboardTest, CtrlTabTypesATabInTheCaptionsBox) {
    Start();
    WithDialog(
        dialogs, [&] { C().ExportMultiple1->trigger(); },
        [&](QDialog& d) {
            auto* memo = static_cast<TfrmMultiExport&>(d).Memo1;
            memo->setFocus(Qt::TabFocusReason);
            memo->setPlainText(QStringLiteral("Home"));
            // Without this the cursor would stand before the text and the two keys would give
            // "\t/Home".
            memo->moveCursor(QTextCursor::End);
            Key(&d, Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("\t"));
            // The slash after the tab shows that the box still receives what is typed next.
            Key(&d, Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/"));
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("Home\t/"));
            EXPECT_EQ(QApplication::focusWidget(), memo);
        });
}

// The Alt+letter of a caption ("&Width:" gives W); empty for none.
QString Mnemonic(const QString& caption) {
    // PortableText is the same in every language, and upper case removes the last differences, so
    // keys from captions and from shortcuts can be compared as plain strings: "&Width:" becomes
    // "ALT+W".
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QString() : key.toString(QKeySequence::PortableText).toUpper();
}

bool Shown(const QWidget* w, const QWidget* window) {
    // Asks whether the widget would be visible if `window` were, so controls on closed pages drop
    // out while the answer does not depend on the window being on screen.
    return w->isVisibleTo(window);
}

// What a window shows at the moment: each Alt key and who takes it.
struct Mnemonics {
    // A multimap keeps two takers of one key instead of dropping the second, and keeps them next
    // to each other, which the search for clashes relies on.
    std::multimap<QString, QString> Keys; // "ALT+W" -> what takes it
    QStringList Problems;
};

// Menus, page shortcuts, labels, group boxes and buttons put their keys in first. The labels and
// group boxes also fill `reachable`, which must be complete before the input boxes are looked
// through; the clashes come last, when no more keys are added.
Mnemonics CollectMnemonics(QWidget* window) {
    Mnemonics m;
    if (auto* main = qobject_cast<QMainWindow*>(window))
        for (QAction* menu : main->menuBar()->actions())
            if (QString key = Mnemonic(menu->text()); !key.isEmpty())
                m.Keys.emplace(key, menu->text());
    for (QShortcut* s : window->findChildren<QShortcut*>())
        m.Keys.emplace(s->key().toString(QKeySequence::PortableText).toUpper(),
                       QStringLiteral("page key"));
    QList<QWidget*> reachable; // input boxes an Alt key reaches
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!Shown(l, window)) continue;
        const QString key = Mnemonic(l->text());
        if (key.isEmpty()) {
            // A buddy serves to receive the label's key, so a buddy without a key is reported. A
            // label with neither is plain text and is passed over.
            if (l->buddy())
                m.Problems
                    << QStringLiteral("label \"%1\" has a buddy but no Alt key").arg(l->text());
            continue;
        }
        // The key is entered even if the buddy is missing, so a clash with it is still found.
        m.Keys.emplace(key, l->text());
        if (!l->buddy())
            m.Problems << QStringLiteral("label \"%1\" has no buddy").arg(l->text());
        else
            reachable << l->buddy();
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (!Shown(g, window)) continue;
        const QString key = Mnemonic(g->title());
        if (key.isEmpty()) continue;
        m.Keys.emplace(key, g->title());
        // Only the first child that takes Tab is reached by the title's key; other boxes in the
        // group need keys of their own. The test also matches strong and wheel focus, which
        // include the Tab bit.
        for (QWidget* w : g->findChildren<QWidget*>())
            if (w->focusPolicy() & Qt::TabFocus) {
                reachable << w; // the box gives its first box the focus
                break;
            }
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // This is the object name QToolBox gives its header buttons. Their pages open with Alt and
        // a digit, so their captions need no letter.
        if (!Shown(b, window) || b->objectName() == QLatin1String("qt_toolbox_toolboxbutton"))
            continue;
        if (b->text().isEmpty() || b->text() == QLatin1String("OK") ||
            b->text() == QLatin1String("Cancel"))
            continue; // Enter and Escape
        const QString key = Mnemonic(b->text());
        if (key.isEmpty())
            m.Problems << QStringLiteral("\"%1\" has no Alt key").arg(b->text());
        else
            m.Keys.emplace(key, b->text());
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w);
        if (!box || !Shown(w, window) || qobject_cast<QLineEdit*>(w->parentWidget())) continue;
        if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget()))
            continue; // the line edit inside a spin or combo box
        // A box right after a check box with an Alt key belongs to that row.
        auto* before = qobject_cast<QCheckBox*>(w->previousInFocusChain());
        // The check box's key brings the user to the row, and one Tab leads on to the box, so the
        // box needs no label of its own.
        if (before && !Mnemonic(before->text()).isEmpty()) continue;
        if (!reachable.contains(w))
            m.Problems << QStringLiteral("%1 has no Alt key").arg(Describe(w));
    }
    // Each entry is compared with its right neighbour only. Two takers of a key give one message,
    // three give two; the end is tested before the neighbour is read.
    for (auto it = m.Keys.begin(); it != m.Keys.end(); ++it)
        if (m.Keys.count(it->first) > 1 && std::next(it) != m.Keys.end() &&
            std::next(it)->first == it->first)
            m.Problems << QStringLiteral("%1 is taken by \"%2\" and \"%3\"")
                              .arg(it->first, it->second, std::next(it)->second);
    return m;
}

// Each label's key gives its buddy the focus.
void ExpectLabelKeysReachTheirBoxes(QWidget* window, const QString& where) {
    // CollectMnemonics only reads captions and buddies; here the keys are really pressed, so a key
    // that something else catches shows up.
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!Shown(l, window) || !l->buddy() || Mnemonic(l->text()).isEmpty()) continue;
        // Takes the focus away from the last label's buddy, so a key that does nothing cannot pass
        // because of the key before it.
        window->setFocus();
        const QKeySequence key = QKeySequence::mnemonic(l->text());
        const QKeyCombination k = key[0];
        Key(window, int(k.key()), k.keyboardModifiers());
        QWidget* focus = QApplication::focusWidget();
        // The focus may rest on a widget inside the buddy, such as an edit field within a compound
        // box, and that counts as reached.
        EXPECT_TRUE(focus == l->buddy() || (focus && l->buddy()->isAncestorOf(focus)))
            << where.toStdString() << ": " << l->text().toStdString() << " gave the focus to "
            << (focus ? Describe(focus).toStdString() : "nothing");
    }
}

void ExpectMnemonicsWithoutClashes(QWidget* window, const QString& where) {
    const Mnemonics m = CollectMnemonics(window);
    EXPECT_TRUE(m.Problems.isEmpty()) << where.toStdString() << ":\n"
                                      << m.Problems.join(QLatin1Char('\n')).toStdString();
    // Guards against a view where nothing was collected, which would have no problems to report
    // either.
    EXPECT_GT(m.Keys.size(), 2u) << where.toStdString();
    ExpectLabelKeysReachTheirBoxes(window, where);
}

TEST_F(KeyboardTest, EveryDialogHasAltKeysWithoutClashes) {
    Start();
    Activate(&Form());
    for (int page = 0; page < C().OptionBar->count(); ++page) {
        // Keys are collected for one open page at a time, so two pages may use the same letter
        // without a clash, but a page may not share one with the menus.
        C().OptionBar->setCurrentIndex(page);
        ExpectMnemonicsWithoutClashes(&Form(), C().OptionBar->itemText(page));
    }
    ForEachDialogView(dialogs, C(), ExpectMnemonicsWithoutClashes);
    EXPECT_TRUE(dialogs.ModalActions.empty());
}

TEST_F(KeyboardTest, MenuItemsThatOpenADialogEndInAnEllipsis) {
    Start();
    // These are checked for the single character U+2026, so a text ending in three dots fails. The
    // status tip of the same action must not contain it.
    const QAction* asking[] = {C().OpenLayout1,          C().SaveLayoutAs1,
                               C().ExportDefaultButton1, C().ExportOverButton1,
                               C().ExportClickButton1,   C().ExportMultiple1,
                               C().ExportAnimated1,      C().AboutPlakorin1};
    for (const QAction* a : asking) {
        EXPECT_TRUE(a->text().endsWith(QChar(0x2026))) << a->text().toStdString();
        EXPECT_FALSE(a->statusTip().contains(QChar(0x2026))) << a->statusTip().toStdString();
    }
    const QAction* direct[] = {C().NewLayout1, C().SaveLayout1, C().Exit1, C().CopyDefaultLayout1,
                               C().PlakorinHelp1};
    for (const QAction* a : direct)
        EXPECT_FALSE(a->text().endsWith(QChar(0x2026))) << a->text().toStdString();
}

} // namespace
} // namespace plk::test
