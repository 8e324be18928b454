// Print All Months of a full year (12,000 entries, 288 pages on A4) the way
// the user prints it: from the main window, through the desktop's print
// dialogs to a PDF file; timed from the print dialog's Print to the file at
// its name (the measuring, the drawing, the read-back and the write).  The
// first job of the run pays what a fresh process pays (bench/print_compare.py
// times that, side by side with the bare drawing); the others repeat it.
#include <benchmark/benchmark.h>

#include "../print/user_way.h"
#include "support/temp_dir.h"

namespace {

void BM_PrintAllMonthsFromThePrintDialog(benchmark::State& state) {
  fakes::TempDir dir;
  bench::UserWay user;
  const QString pdf = QString::fromStdString(dir.file("all.pdf"));
  double cpu = 0;
  for (auto _ : state) {
    const bench::Timed t = user.printAllMonths(pdf);
    if (!t.ok) {
      state.SkipWithError("the job failed");
      break;
    }
    state.SetIterationTime(t.wall);
    cpu += t.cpu;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PrintAllMonthsFromThePrintDialog)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
