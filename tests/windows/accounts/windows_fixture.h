// An open document (fiscal year 2021 from January) for the account windows'
// tests, with a file to save to.
#pragma once

#include <QWidget>
#include <initializer_list>

#include "document/cxm.h"
#include "ledger/totals.h"
#include "support/ledger_fixture.h"
#include "support/qt_window_fixture.h"

namespace accountwindows {

class WindowTest : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    givefile();
  }

  // The ledger fixture's post, then the year-to-date totals of the month shown.
  static void post(int64_t month, std::initializer_list<fixtures::Entry> entries) {
    LedgerTest::post(month, entries);
    CXM::figuretotalstodate(CXM::period);
  }

  static void showactive(QWidget* w) { fixtures::showactive(w); }

  // A key typed on a widget, with its text.
  static void type(QWidget* w, int key, const QString& text = {}) {
    fixtures::type(w, key, Qt::NoModifier, text);
  }
};

}  // namespace accountwindows
