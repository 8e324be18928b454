// The account reports on a full document: the accounts listing of a month and
// the bottom-line report of the year, each built whole (figures and all 108
// lines), as the windows build them.  Each should stay well under 5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "accounts/accountreports.h"
#include "document/cxm.h"
#include "ledger/book_state.h"
#include "ledger/totals.h"
#include "support/fakes.h"
#include "support/full_document.h"
#include "support/module_setup.h"

namespace {

void setUpFullDocument() {
  fixtures::openblankdocument(2021, 0);
  fixtures::fillfulldocument(CXM::mydf);
  for (CXM::period = 1; CXM::period <= 12; ++CXM::period) {
    CXM::numentries = 1000;
    if (CXM::failed(CXM::savethemonth(false))) std::abort();
  }
  CXM::period = 6;
}

void BM_AccountsListingOfAMonth(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  setUpFullDocument();
  for (auto _ : state) {
    const CXM::AccountsMonth am = CXM::accountsmonth(12);
    for (int64_t s = 0; s < CXM::kAccountSlots; ++s)
      benchmark::DoNotOptimize(CXM::accountsgetaccountstring(am, s, 0));
  }
}
BENCHMARK(BM_AccountsListingOfAMonth)->Unit(benchmark::kMillisecond);

void BM_BottomLineReportOfTheYear(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  setUpFullDocument();
  for (auto _ : state) {
    const auto f = CXM::bottomlinefigures(4);
    benchmark::DoNotOptimize(CXM::bottomlinefilelines(*f, 4, 0));
  }
}
BENCHMARK(BM_BottomLineReportOfTheYear)->Unit(benchmark::kMillisecond);

}  // namespace
