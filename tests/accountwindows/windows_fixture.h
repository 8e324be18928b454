// An open document (fiscal year 2021 from January) for the account windows'
// tests, with a file to save to.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>
#include <initializer_list>

#include "document/cxm.h"
#include "ledger/totals.h"
#include "support/ledger_fixture.h"

namespace accountwindows {

class WindowTest : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    givefile();
  }

  static void post(int64_t month, std::initializer_list<fixtures::Entry> entries) {
    for (const auto& e : entries) addentry(month, e);
    const int64_t shown = CXM::period;
    CXM::period = month;
    CXM::numentries = CXM::numentriesinperiod(month);
    ASSERT_FALSE(CXM::failed(CXM::savethemonth(false)));
    CXM::period = shown;
    CXM::numentries = CXM::numentriesinperiod(shown);
    CXM::figuretotalstodate(shown);
  }

  static void showactive(QWidget* w) {
    w->show();
    w->activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (!w->isActiveWindow() && clock.elapsed() < 5000) QApplication::processEvents();
  }

  // A key pressed on a widget, with its text.
  static void type(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
  }
};

}  // namespace accountwindows
