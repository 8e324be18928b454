// What a user does many times a day, in the real main window on the
// offscreen platform, each beside its floor: a bare Qt program doing the
// same work on the same rows (a window of the same size with a tree of the
// same lines in the same font, check boxes and a strip of three lines of
// totals).  The program's file is not written (the disk's time is not the
// window's): the document has no file here.
//   a new entry (BM_SaveNewEntry, entry_save_bench.cpp)
//                                             / BM_BareInsertRow
//   a delete          BM_DeleteEntry          / BM_BareDeleteRow
//   a split of two    BM_SaveSplitOfTwo       / BM_BareInsertTwoRows
//   a modified entry that moves (BM_SaveModifiedEntry, entry_save_bench.cpp)
//                                             / BM_BareMoveRow
//   the month change  BM_MainWindowMonthChange (month_change_bench.cpp)
//                                             / BM_BareMonthChange
// The dialogs' openings are in dialog_bench.cpp.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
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
#include "ledger/totals.h"
#include "side_by_side.h"

namespace {

using bench::Bare;
using bench::Shown;

constexpr int64_t kRows = 1000;

CXM::Result nowrite(const std::function<CXM::Result()>&) { return CXM::Result::Done; }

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
    bench::counted([&] {
      (void)entry::postsplit(std::to_string(day), "Cash", items, nowrite);
      shown.window->repaint();
    });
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

// `lines` rows put in a month of 1,000 less as many, the totals set and the
// window painted; taken out again after each, untimed.
void bareinsert(benchmark::State& state, const std::vector<const char*>& lines) {
  const int64_t rows = kRows - int64_t(lines.size());
  fakes::FakePlatform platform;
  fixtures::openblankdocument(2021, 0);
  bench::fillmonth(1, rows);
  Bare bare(Shown::lines(1));
  int64_t n = 0;
  for (auto _ : state) {
    const int row = int((n++ * 379) % rows);
    bench::counted([&] {
      for (size_t i = 0; i < lines.size(); ++i)
        bare.tree->insertTopLevelItem(row + int(i), bare.row(QString("  %1 ").arg(n) + lines[i], false));
      bare.totals(n);
      bare.showrows();
      bare.window.repaint();
    });
    state.PauseTiming();
    for (size_t i = lines.size(); i-- > 0;) delete bare.tree->takeTopLevelItem(row + int(i));
    QApplication::processEvents();
    state.ResumeTiming();
  }
  fixtures::resetstate();
}

// The floor of BM_SaveNewEntry (entry_save_bench.cpp).
void BM_BareInsertRow(benchmark::State& state) { bareinsert(state, {"Flour from the mill  Cash  16  20.50"}); }
BENCHMARK(BM_BareInsertRow)->Unit(benchmark::kMillisecond);

void BM_BareInsertTwoRows(benchmark::State& state) {
  bareinsert(state, {"Paper  Cash  16  12.50", "Ink  Cash  16  4.25"});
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
    bench::counted([&] {
      QTreeWidgetItem* item = bare.tree->takeTopLevelItem(from);
      item->setText(0, QString("  %1 Flour from the mill %2  Cash  16  20.50").arg(to % 28 + 1).arg(n));
      bare.tree->insertTopLevelItem(to, item);
      bare.totals(n);
      bare.showrows();
      bare.window.repaint();
    });
  }
  fixtures::resetstate();
}
BENCHMARK(BM_BareMoveRow)->Unit(benchmark::kMillisecond);

// The floor of BM_MainWindowMonthChange: the tree emptied and filled with
// another month's lines and laid out, the strip and a banner set.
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
      bare.showrows();
      bare.window.repaint();
    });
  }
  fixtures::resetstate();
}
BENCHMARK(BM_BareMonthChange)->Unit(benchmark::kMillisecond);

}  // namespace
