// The mileage log's Save: a month of 31 days written, the whole year's
// mileage re-costed and the document saved through the safe write.
#include <benchmark/benchmark.h>

#include "document/cxm.h"
#include "ledger/book_state.h"
#include "mileage/mileagelog.h"
#include "support/fakes.h"
#include "support/module_setup.h"
#include "support/temp_dir.h"

namespace {

void BM_MileageLogSave(benchmark::State& state) {
  fakes::FakePlatform fake;
  fakes::TempDir dir;
  fixtures::openblankdocument(2021, 0);
  CXM::thedocfolderitem = dir.file("Books-2021.cx10");
  for (int m = 0; m < 12; ++m) CXM::mydf.setmileagebusinessrate(m, 0.655);
  auto rows = CXM::loadmileagemonth(1).rows;
  for (auto& r : rows) r = {r[0], "Client visit", "123", "4", "56"};
  for (auto _ : state) {
    if (CXM::failed(CXM::savethemonthlymileage(1, rows)))
      state.SkipWithError("save failed");
  }
  fixtures::resetstate();
}
BENCHMARK(BM_MileageLogSave)->Unit(benchmark::kMillisecond);

}  // namespace
