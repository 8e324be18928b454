// An open blank document (fiscal year 2021 from January) with helpers to post
// entries and recompute their months, for the account reports' tests.
#pragma once

#include <initializer_list>

#include "document/cxm.h"
#include "ledger/totals.h"
#include "support/ledger_fixture.h"

namespace accountstests {

class AccountsTest : public fixtures::LedgerTest {
 protected:
  // Posts the entries into `month` and recomputes that month's tables; the
  // month shown goes back to what it was.
  static void post(int64_t month, std::initializer_list<fixtures::Entry> entries) {
    for (const auto& e : entries) addentry(month, e);
    const int64_t shown = CXM::period;
    CXM::period = month;
    CXM::numentries = CXM::numentriesinperiod(month);
    ASSERT_FALSE(CXM::failed(CXM::savethemonth(false)));
    CXM::period = shown;
    CXM::numentries = CXM::numentriesinperiod(shown);
  }
};

}  // namespace accountstests
