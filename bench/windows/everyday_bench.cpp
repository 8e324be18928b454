// What a user does many times a day, in the real main window on the
// offscreen platform, each beside its floor: a bare Qt program doing the
// same work on the same rows (a window of the same size with a tree of the
// same lines in the same font, check boxes and a strip of three lines of
// totals).  The program's file is not written (the disk's time is not the
// window's): the document has no file here.
//   a delete          BM_DeleteEntry          / BM_BareDeleteRow
//   a split of two    BM_SaveSplitOfTwo       / BM_BareInsertTwoRows
//   a modified entry that moves (BM_SaveModifiedEntry, entry_save_bench.cpp)
//                                             / BM_BareMoveRow
//   the month change  BM_MainWindowMonthChange (month_change_bench.cpp)
//                                             / BM_BareMonthChange
//   the entry dialog  BM_OpenEntryDialog      / BM_BareOpenDialog
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "document/cxm.h"
#include "document/defaults.h"
#include "entry/entrylogic.h"
#include "ledger/book_state.h"
#include "ledger/monthlylist.h"
#include "ledger/opening.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "ledger/textline.h"
#include "ledger/totals.h"
#include "filled_month.h"
#include "support/fakes.h"
#include "support/module_setup.h"
#include "windows/entry/enterwindow.h"
#include "windows/monthly/monthly_window.h"

namespace {

constexpr int64_t kRows = 1000;

CXM::Result nowrite(const std::function<CXM::Result()>&) { return CXM::Result::Done; }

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
// month's lines and a strip of three lines of totals under it.
struct Bare {
  QWidget window;
  QTreeWidget* tree;
  QLabel* strip;

  explicit Bare(const std::vector<QString>& lines) {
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

// Entry `row` of month 1 put back where a delete took it from, untimed.
void putback(const vz::ONEENTRY& entry, int64_t row) {
  for (int64_t i = CXM::numentries; i > row; --i)
    CXM::mydf.setstuff(CXM::getstuffindex(1, i), CXM::mydf.stuff(CXM::getstuffindex(1, i - 1)));
  CXM::mydf.setstuff(CXM::getstuffindex(1, row), entry);
  CXM::numentries += 1;
  (void)CXM::savethemonth(false);
  CXM::generatethelist(-1);
}

void BM_DeleteEntry(benchmark::State& state) {
  Shown shown(kRows);
  int64_t n = 0;
  for (auto _ : state) {
    const int64_t row = (n++ * 379) % kRows;
    state.PauseTiming();
    const vz::ONEENTRY entry = CXM::mydf.stuff(CXM::getstuffindex(1, row));
    shown.window->setSelectedRow(int(row));
    QApplication::processEvents();
    state.ResumeTiming();
    bench::counted([&] {
      (void)CXM::deletetheselecteditem();
      shown.window->repaint();
    });
    state.PauseTiming();
    putback(entry, row);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteEntry)->Unit(benchmark::kMillisecond);

void BM_BareDeleteRow(benchmark::State& state) {
  fakes::FakePlatform platform;
  fixtures::openblankdocument(2021, 0);
  bench::fillmonth(1, kRows);
  Bare bare(Shown::lines(1));
  int64_t n = 0;
  for (auto _ : state) {
    const int row = int((n++ * 379) % kRows);
    state.PauseTiming();
    bare.tree->setCurrentItem(bare.tree->topLevelItem(row));
    QApplication::processEvents();
    state.ResumeTiming();
    std::unique_ptr<QTreeWidgetItem> gone;
    bench::counted([&] {
      gone.reset(bare.tree->takeTopLevelItem(row));
      bare.tree->setCurrentItem(bare.tree->topLevelItem(row));
      bare.totals(n);
      bare.showrows();
      bare.window.repaint();
    });
    state.PauseTiming();
    bare.tree->insertTopLevelItem(row, gone.release());
    QApplication::processEvents();
    state.ResumeTiming();
  }
  fixtures::resetstate();
}
BENCHMARK(BM_BareDeleteRow)->Unit(benchmark::kMillisecond);

// Two entries of a split into a month of 998, sorted by day; the month put
// back to 998 entries after each, untimed.
void BM_SaveSplitOfTwo(benchmark::State& state) {
  Shown shown(kRows - 2);
  const std::vector<vz::ONEENTRY> before = [] {
    std::vector<vz::ONEENTRY> all;
    for (int64_t i = 0; i < kRows - 2; ++i) all.push_back(CXM::mydf.stuff(CXM::getstuffindex(1, i)));
    return all;
  }();
  int64_t n = 0;
  for (auto _ : state) {
    const int64_t day = 1 + (n++ * 11) % 28;
    entry::SplitItems items{{{"Paper", "16", "12.50"}, {"Ink", "16", "4.25"}, {}, {}}};
    (void)entry::postsplit(std::to_string(day), "Cash", items, nowrite);
    shown.window->repaint();
    state.PauseTiming();
    for (int64_t i = 0; i < kRows - 2; ++i) CXM::mydf.setstuff(CXM::getstuffindex(1, i), before[size_t(i)]);
    CXM::clearonestuff(CXM::mydf, 1, kRows - 2);
    CXM::clearonestuff(CXM::mydf, 1, kRows - 1);
    CXM::numentries = kRows - 2;
    (void)CXM::savethemonth(false);
    CXM::generatethelist(-1);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveSplitOfTwo)->Unit(benchmark::kMillisecond);

void BM_BareInsertTwoRows(benchmark::State& state) {
  fakes::FakePlatform platform;
  fixtures::openblankdocument(2021, 0);
  bench::fillmonth(1, kRows - 2);
  Bare bare(Shown::lines(1));
  int64_t n = 0;
  for (auto _ : state) {
    const int row = int((n++ * 379) % (kRows - 2));
    bare.tree->insertTopLevelItem(row, bare.row(QString("  %1 Paper  Cash  16  12.50").arg(n), false));
    bare.tree->insertTopLevelItem(row + 1, bare.row(QString("  %1 Ink  Cash  16  4.25").arg(n), false));
    bare.totals(n);
    bare.showrows();
    bare.window.repaint();
    state.PauseTiming();
    delete bare.tree->takeTopLevelItem(row + 1);
    delete bare.tree->takeTopLevelItem(row);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  fixtures::resetstate();
}
BENCHMARK(BM_BareInsertTwoRows)->Unit(benchmark::kMillisecond);

// The floor of BM_SaveModifiedEntry: a row taken out and put in elsewhere
// with a new line.
void BM_BareMoveRow(benchmark::State& state) {
  fakes::FakePlatform platform;
  fixtures::openblankdocument(2021, 0);
  bench::fillmonth(1, kRows);
  Bare bare(Shown::lines(1));
  int64_t n = 0;
  for (auto _ : state) {
    const int from = int((n * 379) % kRows), to = int((n * 613) % kRows);
    ++n;
    QTreeWidgetItem* item = bare.tree->takeTopLevelItem(from);
    item->setText(0, QString("  %1 Flour from the mill %2  Cash  16  20.50").arg(to % 28 + 1).arg(n));
    bare.tree->insertTopLevelItem(to, item);
    bare.totals(n);
    bare.showrows();
    bare.window.repaint();
  }
  fixtures::resetstate();
}
BENCHMARK(BM_BareMoveRow)->Unit(benchmark::kMillisecond);

// The floor of BM_MainWindowMonthChange: the tree emptied and filled with
// another month's lines, the strip and a banner set.
void BM_BareMonthChange(benchmark::State& state) {
  fakes::FakePlatform platform;
  fixtures::openblankdocument(2021, 0);
  for (int64_t month = 1; month <= 12; ++month) bench::fillmonth(month, kRows);
  std::vector<std::vector<QString>> months;
  for (int64_t month = 1; month <= 12; ++month) months.push_back(Shown::lines(month));
  Bare bare(months[0]);
  size_t month = 0;
  for (auto _ : state) {
    month = (month + 1) % 12;
    bench::counted([&] {
      bare.tree->clear();
      bare.fill(months[month]);
      bare.totals(int64_t(month));
      bare.window.setWindowTitle(QString("Month %1").arg(month + 1));
      bare.window.repaint();
    });
  }
  fixtures::resetstate();
}
BENCHMARK(BM_BareMonthChange)->Unit(benchmark::kMillisecond);

// The entry dialog opened over the main window showing a month of 1,000
// entries, painted, and closed again.
void BM_OpenEntryDialog(benchmark::State& state) {
  Shown shown(kRows);
  for (auto _ : state) {
    auto dialog = std::make_unique<EnterWindow>(false, shown.window.get());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    QApplication::processEvents();
    dialog->close();
    dialog.reset();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_OpenEntryDialog)->Unit(benchmark::kMillisecond);

// Its floor: a modal dialog of as many fields, labels and buttons over the
// bare window, painted, and closed again.
void BM_BareOpenDialog(benchmark::State& state) {
  fakes::FakePlatform platform;
  fixtures::openblankdocument(2021, 0);
  bench::fillmonth(1, kRows);
  Bare bare(Shown::lines(1));
  for (auto _ : state) {
    auto dialog = std::make_unique<QDialog>(&bare.window);
    auto* grid = new QGridLayout(dialog.get());
    const char* labels[] = {"Day", "Comment", "Payment", "Account", "Amount", "Tax 1", "Tax 2"};
    int r = 0;
    for (const char* label : labels) {
      grid->addWidget(new QLabel(label, dialog.get()), r, 0);
      grid->addWidget(new QLineEdit(dialog.get()), r++, 1);
    }
    grid->addWidget(new QCheckBox("Tax included", dialog.get()), r++, 1);
    for (const char* button : {"Save", "Cancel", "Accounts", "Taxes"}) grid->addWidget(new QPushButton(button, dialog.get()), r++, 1);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    QApplication::processEvents();
    dialog->close();
    dialog.reset();
    QApplication::processEvents();
  }
  fixtures::resetstate();
}
BENCHMARK(BM_BareOpenDialog)->Unit(benchmark::kMillisecond);

}  // namespace
