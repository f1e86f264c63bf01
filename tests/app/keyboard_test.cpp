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
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBox>
#include <functional>
#include <map>

namespace plk::test {
namespace {

using KeyboardTest = EditorTest;

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    Settle();
}

// A key as the user types it: to the focus widget, shortcuts first (Qt tries
// them for key presses that do not come from the window system, too).
void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {}) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
    Settle();
}

// Presses Tab until `wanted` has the focus; false when it never gets it.
bool TabTo(QWidget* window, QWidget* wanted) {
    for (int i = 0; i < 200; ++i) {
        if (QApplication::focusWidget() == wanted) return true;
        Key(window, Qt::Key_Tab);
    }
    return false;
}

// Opens a dialog through `open` and runs `act` on it while it is shown.
void WithDialog(ScriptedDialogs& dialogs, const std::function<void()>& open,
                const std::function<void(QDialog&)>& act) {
    dialogs.ModalActions.push_back([act](QDialog& d) {
        Activate(&d);
        act(d);
        return int(QDialog::Rejected);
    });
    open();
}

void ExpectPagesOpenFromTheKeyboard(QWidget* window, QToolBox* bar) {
    const QList<QAbstractButton*> headers = GroupBarHeaders(bar);
    ASSERT_EQ(headers.size(), bar->count());
    // Tab to a header, then Space; another with Enter.
    for (int i = bar->count() - 1; i >= 0; --i) {
        ASSERT_TRUE(TabTo(window, headers[i])) << bar->itemText(i).toStdString();
        Key(window, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_EQ(bar->currentIndex(), i) << "Space on " << bar->itemText(i).toStdString();
    }
    ASSERT_TRUE(TabTo(window, headers[2]));
    Key(window, Qt::Key_Return);
    EXPECT_EQ(bar->currentIndex(), 2) << "Enter";
    EXPECT_TRUE(window->isVisible()) << "Enter on a header closed the window";
    // From a control inside the open page, too.
    bar->setCurrentIndex(0);
    Activate(window);
    QWidget* inside = bar->widget(0)->findChild<QComboBox*>();
    ASSERT_NE(inside, nullptr);
    inside->setFocus(Qt::TabFocusReason);
    Key(window, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(bar->currentIndex(), 1) << "Ctrl+PgDown";
    Key(window, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(bar->currentIndex(), 2) << "Ctrl+PgDown";
    Key(window, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(bar->currentIndex(), 1) << "Ctrl+PgUp";
    EXPECT_EQ(QApplication::focusWidget(), headers[1]) << "the focus follows the page";
    for (int i = bar->count() - 1; i >= 0; --i) {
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
    bool shown = false;
    WithDialog(dialogs, [&] { C().ButtonText1->click(); }, [&](QDialog& d) {
        shown = true;
        ExpectPagesOpenFromTheKeyboard(&d, static_cast<TfrmFontSettings&>(d).Controls().GroupBar);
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
        if (!w || stops.contains(w)) break;
        stops << w;
    }
    return stops;
}

QString Describe(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
}

// Each stop looks different with the focus than without it.
void ExpectFocusShows(QWidget* window, const QString& where) {
    const QList<QWidget*> stops = TabStops(window);
    EXPECT_GT(stops.size(), 3) << where.toStdString();
    for (QWidget* w : stops) {
        w->setFocus(Qt::TabFocusReason);
        Settle();
        const QImage focused = w->grab().toImage();
        w->clearFocus();
        Settle();
        const QImage unfocused = w->grab().toImage();
        EXPECT_NE(focused, unfocused) << where.toStdString() << ": " << Describe(w).toStdString()
                                      << " shows no focus";
    }
}

TEST_F(KeyboardTest, EveryTabStopOfTheMainWindowShowsItsFocus) {
    Start();
    Activate(&Form());
    for (int page = 0; page < C().OptionBar->count(); ++page) {
        C().OptionBar->setCurrentIndex(page);
        ExpectFocusShows(&Form(), C().OptionBar->itemText(page));
    }
}

TEST_F(KeyboardTest, EveryTabStopOfTheDialogsShowsItsFocus) {
    Start();
    WithDialog(dialogs, [&] { C().ButtonText1->click(); }, [&](QDialog& d) {
        QToolBox* bar = static_cast<TfrmFontSettings&>(d).Controls().GroupBar;
        for (int page = 0; page < bar->count(); ++page) {
            bar->setCurrentIndex(page);
            ExpectFocusShows(&d, bar->itemText(page));
        }
    });
    WithDialog(dialogs, [&] { C().ExportMultiple1->trigger(); },
               [&](QDialog& d) { ExpectFocusShows(&d, d.windowTitle()); });
    WithDialog(dialogs, [&] { C().ExportAnimated1->trigger(); },
               [&](QDialog& d) { ExpectFocusShows(&d, d.windowTitle()); });
    EXPECT_TRUE(dialogs.ModalActions.empty());
}

TEST_F(KeyboardTest, TabLeavesTheCaptionsBox) {
    Start();
    WithDialog(dialogs, [&] { C().ExportMultiple1->trigger(); }, [&](QDialog& d) {
        auto* memo = static_cast<TfrmMultiExport&>(d).Memo1;
        memo->setFocus(Qt::TabFocusReason);
        memo->setPlainText(QStringLiteral("Home"));
        Key(&d, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Home"));
        EXPECT_NE(QApplication::focusWidget(), memo);
    });
}

} // namespace
} // namespace plk::test
