#include "document/monthsums.h"

#include <limits>

#include "document/cxm.h"

namespace CXM {

bool fits32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

bool MonthSums::fits() const {
  for (const Table* t : {&amounts, &tax1, &tax2})
    for (int64_t v : *t)
      if (!fits32(v)) return false;
  return true;
}

MonthSums summonth(const vz::BigDataFork& df, int64_t month, int64_t n) {
  using namespace line;
  MonthSums r;
  for (int64_t i = 0; i < n; ++i) {
    auto e = df.stuff(getstuffindex(month, i));
    if (e.thetype() == 0) continue;
    const int64_t a = e.theaccount();
    if (a < 0 || a >= kAccountSlots) {
      r.outside = true;
      continue;
    }
    r.amounts[size_t(a)] += e.theamount();
    r.tax1[size_t(a)] += e.thetax1amount();
    r.tax2[size_t(a)] += e.thetax2amount();
    const AccountRange* range = accountrangeof(a);
    if (!range) {
      ++r.onfixedlines;
    } else if (range->expense()) {
      r.amounts[kTax1PaidOut] += e.thetax1amount();
      r.amounts[kTax2PaidOut] += e.thetax2amount();
    } else {
      r.amounts[kTax1TakenIn] += e.thetax1amount();
      r.amounts[kTax2TakenIn] += e.thetax2amount();
    }
  }
  figuresubtotals(r.amounts);
  figuresubtotals(r.tax1);
  figuresubtotals(r.tax2);
  r.amounts[kProfitLoss] = r.amounts[kTaxableIncomeTotal] - r.amounts[kDeductibleSubtotal];
  return r;
}

}  // namespace CXM
