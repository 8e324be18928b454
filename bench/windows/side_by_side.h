// The program's main window showing a month, and its floor: a bare Qt
// window showing the same lines.  Shared by the benches of what a user does
// in the main window (everyday_bench.cpp, dialog_bench.cpp).
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/cxm.h"
#include "ledger/book_state.h"
#include "ledger/monthlylist.h"
#include "ledger/opening.h"
#include "ledger/sorting.h"
#include "ledger/textline.h"
#include "filled_month.h"
#include "support/fakes.h"
#include "support/module_setup.h"
#include "windows/monthly/monthly_window.h"
#include "windows/shared/close_guard.h"

namespace bench {

// Month 1 of `count` entries sorted by day, shown in the window; every other
// month as full, for the month change.
struct Shown {
  fakes::FakePlatform platform;
  std::unique_ptr<MonthlyWindow> window;

  explicit Shown(int64_t count, bool year = false) {
    fixtures::openblankdocument(2021, 0);
    for (int64_t month = 1; month <= (year ? 12 : 1); ++month) bench::fillmonth(month, count);
    CXM::docflag = 0;
    CXM::period = 0;
    window = std::make_unique<MonthlyWindow>();
    CXM::handlemydfinplace();
    CXM::thedocfolderitem.reset();
    CXM::period = 1;
    CXM::doperiodchange(false);
    CXM::ps.setsortnewitemsby(CXM::kSortDate);
    window->resize(1200, 650);
    window->show();
    QApplication::processEvents();
  }
  ~Shown() {
    window.reset();
    fixtures::resetstate();
  }
  // The rows' lines as the list shows them.
  static std::vector<QString> lines(int64_t month) {
    std::vector<QString> out;
    for (int64_t r = 0; r < CXM::numentriesinperiod(month); ++r)
      out.push_back(QString::fromStdString(CXM::getstufftextline(CXM::mydf, month, r, false, true, false)));
    return out;
  }
};

// The bare program: a window of the main window's size with a tree of the
// month's lines and a strip of three lines of totals under it.  A bare Qt
// program has no guard over its windows: the program's, put on by a main
// window made earlier in this run, is taken away (a main window made later
// puts it on again).
struct Bare {
  QWidget window;
  QTreeWidget* tree;
  QLabel* strip;

  explicit Bare(const std::vector<QString>& lines) {
    windows::dropcloseguard();
    window.resize(1200, 650);
    auto* layout = new QVBoxLayout(&window);
    tree = new QTreeWidget(&window);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    // The font the program's list draws its lines in: the same glyphs drawn.
    const QFont font = MonthlyWindow::listFont();
    tree->setFont(font);
    tree->setHeaderLabel("  DAY COMMENT/DESCRIPTION  PAYMENTTYPE  ACCOUNT#/TYPE/NAME  AMOUNT");
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(QHeaderView::Fixed);
    tree->header()->resizeSection(0, 1400);
    strip = new QLabel(&window);
    strip->setFont(font);
    layout->addWidget(tree, 1);
    layout->addWidget(strip);
    fill(lines);
    window.show();
    QApplication::processEvents();
  }
  QTreeWidgetItem* row(const QString& line, bool ticked) {
    auto* item = new QTreeWidgetItem();
    item->setText(0, line);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    return item;
  }
  void fill(const std::vector<QString>& lines) {
    QList<QTreeWidgetItem*> items;
    for (size_t i = 0; i < lines.size(); ++i) items.append(row(lines[i], i % 3 == 0));
    tree->addTopLevelItems(items);
  }
  // A row put in or taken out leaves the tree's rows to be laid out at the
  // next turn of the event loop, and a repaint before it draws none of them
  // anew (the rows below a row taken out keep their old lines on the
  // screen): laid out now, the repaint draws the rows as the program's does.
  void showrows() { tree->doItemsLayout(); }
  void totals(int64_t n) {
    strip->setText(QString("Expenses %1\nIncome %2\nNet %3").arg(n * 7).arg(n * 3).arg(n * 4));
  }
};

}  // namespace bench
