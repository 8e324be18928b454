// The ledger engine on a full document: 12 months of 1,000 entries each.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/monthsums.h"
#include "document/neverwritten.h"
#include "ledger/book_state.h"
#include "ledger/opening.h"
#include "document/prefs.h"
#include "document/tables.h"
#include "ledger/monthlylist.h"
#include "ledger/sorting.h"
#include "ledger/totals.h"
#include "support/fakes.h"
#include "support/module_setup.h"
#include "support/full_document.h"
#include "support/temp_dir.h"

namespace {

void setUpFullDocument() {
  fixtures::openblankdocument(2021, 0);
  fixtures::fillfulldocument(CXM::mydf);
  CXM::period = 6;
  CXM::numentries = 1000;
}

void BM_RecomputeAllTwelveMonths(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  setUpFullDocument();
  for (auto _ : state) {
    for (CXM::period = 1; CXM::period <= 12; ++CXM::period) {
      CXM::numentries = 1000;
      if (CXM::savethemonth(false) != CXM::Result::Done) state.SkipWithError("recomputation failed");
    }
    benchmark::DoNotOptimize(CXM::totals[94]);
  }
}
BENCHMARK(BM_RecomputeAllTwelveMonths)->Unit(benchmark::kMicrosecond);

// Sorting the month by one key with its second key, as the menu command does
// (the list rebuilt after it included).  The month is put back in its
// unsorted order before each run.
void BM_SortMonthByKey(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  setUpFullDocument();
  const int64_t key = state.range(0);
  std::vector<vz::ONEENTRY> unsorted;
  for (int64_t i = 0; i < 1000; ++i) unsorted.push_back(std::as_const(CXM::mydf).stuff(CXM::getstuffindex(6, i)));
  for (auto _ : state) {
    state.PauseTiming();
    for (int64_t i = 0; i < 1000; ++i) CXM::mydf.setstuff(CXM::getstuffindex(6, i), unsorted[size_t(i)]);
    state.ResumeTiming();
    (void)CXM::sortmonthby(key, false, false);
  }
  state.SetLabel(std::vector<const char*>{"", "date", "comment", "payment type", "account", "amount", "type"}
                     [size_t(key)]);
}
BENCHMARK(BM_SortMonthByKey)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

void BM_BuildTheListOfAFullMonth(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  setUpFullDocument();
  CXM::ps.setshrinkmonthlycomments(state.range(0) != 0);
  for (auto _ : state) CXM::generatethelist(-1);
}
BENCHMARK(BM_BuildTheListOfAFullMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// File > Open of a full document: read, check, fiscal dates, month to show,
// count, year-to-date totals, list, title and menus.
void BM_OpenAFullDocument(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  fakes::TempDir dir;
  setUpFullDocument();
  for (CXM::period = 1; CXM::period <= 12; ++CXM::period)
    if (CXM::failed(CXM::savethemonth(false))) state.SkipWithError("recomputation failed");
  CXM::docflag = 0;
  CXM::thedocfolderitem = dir.file("Full.cx10");
  if (CXM::saveeverything() != CXM::Result::Done) state.SkipWithError("could not write the document");
  for (auto _ : state) {
    if (!CXM::readdocfile(CXM::mydf)) state.SkipWithError("read failed");
    CXM::handlemydfinplace();
    benchmark::DoNotOptimize(CXM::totals[94]);
  }
}
BENCHMARK(BM_OpenAFullDocument)->Unit(benchmark::kMicrosecond);

// The parts of opening that look at every entry, on a full sound document:
// the check for values no writer produces, and the repair (texts, gaps,
// stored figures).
void BM_CheckAFullDocument(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  setUpFullDocument();
  CXM::setfiguresfromentries(CXM::mydf);
  for (auto _ : state) benchmark::DoNotOptimize(CXM::neverwritten(CXM::mydf));
}
BENCHMARK(BM_CheckAFullDocument)->Unit(benchmark::kMicrosecond);

void BM_RepairAFullDocument(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  setUpFullDocument();
  CXM::setfiguresfromentries(CXM::mydf);
  for (auto _ : state) benchmark::DoNotOptimize(CXM::repairdocument(CXM::mydf));
}
BENCHMARK(BM_RepairAFullDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
