// One entry saved by the entry dialog's command into a month of 1,000 rows
// shown in the real main window on the offscreen platform: the entry put in
// the month, the month sorted by date, its totals worked out, the list
// brought up to date and the window painted.  The write of the file is left
// out (the disk's time is not the window's).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "document/cxm.h"
#include "document/defaults.h"
#include "entry/entrylogic.h"
#include "ledger/book_state.h"
#include "ledger/monthlylist.h"
#include "ledger/opening.h"
#include "ledger/sorting.h"
#include "support/fakes.h"
#include "filled_month.h"
#include "support/module_setup.h"
#include "side_by_side.h"
#include "windows/monthly/monthly_window.h"

namespace {

CXM::Result nowrite(const std::function<CXM::Result()>&) { return CXM::Result::Done; }

using bench::Shown;

entry::EntryInput typed(int64_t day, int64_t n) {
  return {day, "Flour from the mill " + std::to_string(n), "Cash", 16, {std::to_string(20 + n % 50) + ".50", "", ""}};
}

// A new entry into a month of 999: after each, the month is put back to 999
// entries sorted by day, untimed.
void BM_SaveNewEntry(benchmark::State& state) {
  Shown shown(999);
  int64_t n = 0;
  for (auto _ : state) {
    const int64_t day = 1 + n % 28;
    bench::counted([&] {
      entry::postentry(typed(day, n++), false, 0, false, nowrite);
      shown.window->repaint();
    });
    state.PauseTiming();
    // The entry saved is the last of its day: take it out.
    int64_t at = 0;
    while (at < CXM::numentries && CXM::mydf.stuff(CXM::getstuffindex(1, at)).theday() <= day) ++at;
    for (int64_t i = at - 1; i < CXM::numentries - 1; ++i)
      CXM::mydf.setstuff(CXM::getstuffindex(1, i), CXM::mydf.stuff(CXM::getstuffindex(1, i + 1)));
    CXM::clearonestuff(CXM::mydf, 1, CXM::numentries - 1);
    CXM::numentries -= 1;
    CXM::generatethelist(-1);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveNewEntry)->Unit(benchmark::kMillisecond);

// An entry of a month of 1,000 modified: its day changes, so it moves to
// another place in the month's order.
void BM_SaveModifiedEntry(benchmark::State& state) {
  Shown shown(1000);
  int64_t n = 0;
  for (auto _ : state) {
    const int64_t row = (n * 379) % 1000;
    bench::counted([&] {
      entry::postentry(typed(1 + (n * 11) % 28, n), true, row, false, nowrite);
      shown.window->repaint();
    });
    ++n;
  }
}
BENCHMARK(BM_SaveModifiedEntry)->Unit(benchmark::kMillisecond);

}  // namespace
