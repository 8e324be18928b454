// A month change in the real main window on the offscreen platform: 1,000
// entries in every month, the list filled and its rows laid out, the totals
// strip and the month banner updated, and all painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>

#include "document/cxm.h"
#include "document/defaults.h"
#include "ledger/book_state.h"
#include "ledger/monthlylist.h"
#include "ledger/opening.h"
#include "support/fakes.h"
#include "filled_month.h"
#include "support/module_setup.h"
#include "windows/monthly/monthly_window.h"

namespace {

void fillyear() {
  for (int64_t month = 1; month <= 12; ++month) bench::fillmonth(month, 1000);
}

void BM_MainWindowMonthChange(benchmark::State& state) {
  fakes::FakePlatform platform;
  fixtures::openblankdocument(2021, 0);
  fillyear();
  CXM::docflag = 0;
  CXM::period = 0;
  auto window = std::make_unique<MonthlyWindow>();
  CXM::handlemydfinplace();
  window->resize(1200, 650);
  window->show();
  QApplication::processEvents();
  auto* list = window->findChild<QTreeWidget*>("MonthlyList");
  int64_t month = 1;
  for (auto _ : state) {
    month = month == 12 ? 1 : month + 1;
    bench::counted([&] {
      CXM::period = month;
      CXM::doperiodchange(false);
      // The new month's rows laid out now, as the event loop's next turn
      // would lay them out, so that the repaint draws what the user sees.
      list->doItemsLayout();
      window->repaint();  // the list, the totals strip and the banner, painted at once
    });
  }
  window.reset();
  fixtures::resetstate();
}
BENCHMARK(BM_MainWindowMonthChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
