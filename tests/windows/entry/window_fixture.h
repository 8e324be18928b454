// An open document for the entry dialogs' window tests, with an account
// chooser whose answer the test scripts (the fake in the bundle).
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>

#include "document/cxm.h"
#include "support/ledger_fixture.h"
#include "support/qt_window_fixture.h"

namespace entrytests {

class WindowTest : public fixtures::LedgerTest {
 protected:
  // The account chooser's answer, scripted (nothing is a cancelled chooser).
  fakes::FakeAccountChooser& chooser = platform.chooser;

  // A real chooser is a window of its own: while it is open it takes the
  // keyboard, and gives it back to nobody when it closes.
  void choosertakesfocus(bool takes) {
    if (!takes) {
      chooser.whileopen = nullptr;
      return;
    }
    chooser.whileopen = [] {
      QWidget other;
      fixtures::showactive(&other);
    };
  }

  static void showactive(QWidget* w) { fixtures::showactive(w); }
  static void type(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                   const QString& text = {}) {
    fixtures::type(w, key, modifiers, text);
  }

  // A left click in the middle of a widget, delivered to its window the way
  // the mouse delivers it (so the focus moves as a click moves it).
  static void click(QWidget* w) {
    QWindow* window = w->window()->windowHandle();
    QPointF at = w->mapTo(w->window(), QPointF(w->width() / 2.0, w->height() / 2.0));
    QPointF global = w->mapToGlobal(QPointF(w->width() / 2.0, w->height() / 2.0));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window, &release);
  }
};

}  // namespace entrytests
