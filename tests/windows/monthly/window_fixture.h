// The real main window over a small open document: the ledger fixture's
// document (fiscal year 2021 from January, the faked platform, services and
// launcher), with the window as the view the core talks to.
#pragma once

#include <QPushButton>
#include <QTreeWidget>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ledger/opening.h"
#include "ledger/monthlylist.h"
#include "support/graphics_fake.h"
#include "support/ledger_fixture.h"
#include "windows/monthly/monthly_window.h"
#include "support/controls.h"

namespace fixtures {

class WindowTest : public LedgerTest {
 protected:
  std::unique_ptr<MonthlyWindow> window;

  void SetUp() override {
    LedgerTest::SetUp();
    CXM::docflag = 0;
    CXM::period = 0;
    window = std::make_unique<MonthlyWindow>();
  }
  void TearDown() override {
    window.reset();
    LedgerTest::TearDown();
  }

  // Opens the document in mydf as File > Open does once it has been read,
  // then shows fiscal month `month`.
  void open(int64_t month = 1) {
    CXM::handlemydfinplace();
    show(month);
  }
  void show(int64_t month) {
    CXM::period = month;
    CXM::doperiodchange(false);
  }

  QTreeWidget* list() const { return control<QTreeWidget>(window, "MonthlyList"); }
  std::vector<std::string> rows() const {
    std::vector<std::string> r;
    for (int i = 0; i < list()->topLevelItemCount(); ++i)
      r.push_back(list()->topLevelItem(i)->text(0).toStdString());
    return r;
  }
  bool ticked(int row) const { return list()->topLevelItem(row)->checkState(0) == Qt::Checked; }
  // A click on the row's check box.
  void tick(int row, bool on) {
    list()->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  }
  void select(int row) { window->setSelectedRow(row); }

  // The bytes of the document's file ("" when it was never written).
  std::string filebytes() const {
    if (!CXM::thedocfolderitem) return {};
    std::ifstream in(*CXM::thedocfolderitem, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Fills fiscal month `month` to `count` entries.
  void fill(int64_t month, int64_t count) {
    while (CXM::numentriesinperiod(month) < count) addentry(month, {.day = 2, .amount = 100});
  }

  static std::vector<std::string> painted(void (MonthlyWindow::*paint)(platform::Graphics&),
                                          MonthlyWindow& w, double width, double height) {
    fakes::RecordingGraphics g;
    g.surfaceWidth = width;
    g.surfaceHeight = height;
    (w.*paint)(g);
    return g.calls;
  }
};

}  // namespace fixtures
