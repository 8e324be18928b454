// The ledger fixture's open document for tests of windows: a window shown
// active, keys typed into a widget, a row picked in a pop-up and the mouse
// wheel turned, as a user does them.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <string>
#include <vector>

#include "support/ledger_fixture.h"
#include "support/settings_fixture.h"

namespace fixtures {

// Runs `run`, handing the first message box that comes to stand meanwhile
// to `answer` (which answers it).  False when none stood.
inline bool answerbox(const std::function<void(QMessageBox*)>& answer, const std::function<void()>& run) {
  bool answered = false;
  QTimer tick;
  tick.setInterval(2);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || answered) return;
    answered = true;
    answer(box);
  });
  tick.start();
  run();
  return answered;
}

// Runs the program until `state` holds: false when it never did (the bound
// is for a fault, never a time a test counts on).
inline bool until(const std::function<bool()>& state) {
  QElapsedTimer clock;
  clock.start();
  while (!state() && clock.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return state();
}

// An assistive tool's next call: it reaches the program over the bus once
// the tool has heard the answer to its last, after whatever that call set
// going (a press's click).
inline void toolnext(QObject* at, std::function<void()> call) {
  QMetaObject::invokeMethod(at, std::move(call), Qt::QueuedConnection);
}

// Shows a window and waits until it is the active one, so that focus changes
// reach its fields as they do for a user; a failed expectation when it never
// becomes active.
inline void showactive(QWidget* w) {
  w->show();
  w->activateWindow();
  QElapsedTimer clock;
  clock.start();
  while (!w->isActiveWindow() && clock.elapsed() < 5000) QApplication::processEvents();
  EXPECT_TRUE(w->isActiveWindow());
}

// A key typed into a widget: first offered to the program's shortcuts, then
// pressed and released.
inline void type(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 const QString& text = {}) {
  QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, text);
  QApplication::sendEvent(w, &override);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(w, &release);
}

// Input as the desktop delivers it (spontaneous events): the program's
// reading of the held modifier keys follows these as it follows the user's.
// A spontaneous event goes through the application's notify, as the desktop's
// own input does.
inline bool deliver(QWidget* w, QEvent* e) {
  QSpontaneKeyEvent::setSpontaneous(e);
  return qApp->notify(w, e);
}

}  // namespace fixtures

// Qt's own step that offers a key to the shortcuts before the focused widget.
bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                  const QString& text, bool autorep, ushort count);

namespace fixtures {

// A key pressed with `modifiers` held where the focus is: the modifier keys
// go down first, then the key is offered to the shortcuts (a shortcut takes
// it there), else pressed and released on the focused widget, then the
// modifiers are let go.
inline void desktopkey(int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  QWidget* w = QApplication::focusWidget();
  if (!w) w = QApplication::activeWindow();
  if (!w) return;
  QKeyEvent held(QEvent::KeyPress, Qt::Key_Shift, modifiers);
  deliver(w, &held);
  if (!qt_sendShortcutOverrideEvent(w, 0, key, modifiers, text, false, 1)) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    deliver(w, &press);
    if (QWidget* now = QApplication::focusWidget()) w = now;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    deliver(w, &release);
  }
  if (QWidget* now = QApplication::focusWidget()) w = now;
  QKeyEvent letgo(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  deliver(w, &letgo);
}

// A left click in the middle of a widget with `modifiers` held.
inline void desktopclick(QWidget* w, Qt::KeyboardModifiers modifiers) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    modifiers);
  deliver(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, modifiers);
  deliver(w, &release);
}

// Tab (or Shift+Tab) pressed `count` times where the focus is, as the user
// presses it: the object names of the controls the focus lands on, in turn.
inline std::vector<std::string> tabwalk(int count, bool back = false) {
  std::vector<std::string> visited;
  for (int i = 0; i < count; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) break;
    type(focus, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::processEvents();
    focus = QApplication::focusWidget();
    visited.push_back(focus ? focus->objectName().toStdString() : std::string());
  }
  return visited;
}

// Whether `control` shows whole in the scroll area's view once scrolled to,
// as it is when the user tabs to it or scrolls.
inline bool scrollsinto(QScrollArea* area, QWidget* control) {
  if (!area || !control || !area->widget() || !area->widget()->isAncestorOf(control)) return false;
  area->ensureWidgetVisible(control);
  const QRect seen(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
  return area->viewport()->rect().contains(seen);
}

// A row picked as the user picks it: the pop-up's list opened, the row
// made current and taken with Return.
inline void pick(QComboBox* popup, int row) {
  popup->showPopup();
  QAbstractItemView* list = popup->view();
  list->setCurrentIndex(list->model()->index(row, popup->modelColumn(), list->rootIndex()));
  type(list, Qt::Key_Return);
}

// The mouse wheel turned by `notches` over the middle of a widget (a
// negative number turns it towards the user, as to scroll down), delivered
// as the window system delivers it: to the innermost control under the
// pointer (a pop-up's text field), given the focus when its policy asks for
// it, and offered to each parent in turn until one takes it.  Whether some
// widget took the turn.
inline bool wheel(QWidget* w, int notches) {
  const QPointF middle = QRectF(w->rect()).center();
  QWidget* under = w->childAt(middle.toPoint());
  if (!under) under = w;
  const QPointF at = under->mapFrom(w, middle);
  QWheelEvent event(at, under->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&event);
  QApplication::instance()->notify(under, &event);
  return event.isAccepted();
}

}  // namespace fixtures
