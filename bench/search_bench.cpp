// The transaction search on a full document: 12,000 entries found, ordered
// and turned into report lines.
#include <benchmark/benchmark.h>

#include <memory>

#include "document/cxm.h"
#include "ledger/book_state.h"
#include "search/reportlines.h"
#include "search/search.h"
#include "support/fakes.h"
#include "support/full_document.h"
#include "support/module_setup.h"

namespace {

// Times the search and the building of its text together; filling the document stays outside the
// timed loop.
void BM_SearchAllByPaymentTypeWithLines(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  fixtures::openblankdocument(2021, 0);
  fixtures::fillfulldocument(CXM::mydf);
  CXM::SearchCriteria criteria;
  criteria.sorttype = 2;  // PaymentType, then date
  for (auto _ : state) {
    const auto report = CXM::searchdocument(CXM::mydf, criteria);
    // Twelve months of 1,000 entries: criteria with nothing but the sort set must match them all,
    // or the timing would be of less work.
    if (!report || report->numfound != 12000) state.SkipWithError("not every entry found");
    size_t chars = 0;
    // The last row is numfound itself, so 12,001 strings are built for 12,000 entries. Their
    // summed length keeps each one in use.
    for (int64_t row = 0; row <= report->numfound; ++row)
      chars += CXM::getreportstring(*report, row, CXM::kFixedWidth, false, CXM::mydf).size();
    benchmark::DoNotOptimize(chars);
  }
  fixtures::resetstate();
}
BENCHMARK(BM_SearchAllByPaymentTypeWithLines)->Unit(benchmark::kMillisecond);

// The search and its order alone, without the lines.
void BM_SearchOnly(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  fixtures::openblankdocument(2021, 0);
  fixtures::fillfulldocument(CXM::mydf);
  CXM::SearchCriteria criteria;
  // The same order as in the benchmark with lines, so the difference between the two times is the
  // cost of the lines.
  criteria.sorttype = 2;
  for (auto _ : state) benchmark::DoNotOptimize(CXM::searchdocument(CXM::mydf, criteria)->numfound);
  fixtures::resetstate();
}
BENCHMARK(BM_SearchOnly)->Unit(benchmark::kMillisecond);

// Searches a record of its own, filled apart from CXM::mydf, which stays blank here.
void BM_ViewerSearchByText(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  fixtures::openblankdocument(2021, 0);
  auto mydf3 = std::make_unique<vz::BigDataFork>();  // the viewer's record
  fixtures::fillfulldocument(*mydf3);
  for (auto _ : state) {
    // The report is used directly, with no test for a missing one as searchdocument's result has
    // above.
    const auto report = CXM::perusesearch(*mydf3, "pap");
    benchmark::DoNotOptimize(report.numfound);
  }
  fixtures::resetstate();
}
BENCHMARK(BM_ViewerSearchByText)->Unit(benchmark::kMillisecond);

}  // namespace
