/*
 * Recomputes a month's stored totals from its entries and mileage, and the sums built on them.
 * savethemonth works everything out in locals, checks that it fits the record, and only then
 * writes to mydf and refigures the year-to-date tables from what was written. It takes its month
 * from the globals `period` and `numentries`, which recalcandsave therefore sets for each month
 * and restores afterwards. The tax check compares stored tables, and preparetaxtotals runs the
 * whole-year pass only when they disagree.
 */
#include "ledger/totals.h"

#include <utility>
#include <array>
#include <limits>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "platform/platform.h"
#include "platform/views.h"

namespace CXM {
namespace {

using namespace line;

constexpr int kSlots = int(kAccountSlots);

constexpr const char* kTooLargeMessage =
    "Error: A total of this month is too large to be stored. Please check the amounts of this "
    "month's entries.";

// One month's mileage and the running distances through the year, worked
// out in 64 bits before anything is stored.
struct Mileage {
  int64_t month = 0;
  MonthMiles miles;
  std::array<std::array<int64_t, 12>, 3> running{};  // months 1..12, index month - 1

  // The running distances of later months are tested too: a larger distance in month 2 can itself
  // fit and still push month 12's running distance past 32 bits.
  bool fits() const {
    for (const auto& kind : running)
      for (int64_t v : kind)
        if (!fits32(v)) return false;
    return miles.fits();
  }
};

// `kind` is 0 business, 1 charitable, 2 medical, the order of MonthMiles::distance; `k` counts
// months from 1, the record's arrays from 0.
int64_t storeddistance(int64_t kind, int64_t k) {
  return kind == 0 ? mydf.totmiles_business(k - 1)
         : kind == 1 ? mydf.totmiles_charitable(k - 1)
                     : mydf.totmiles_medical(k - 1);
}

int64_t storedrunning(int64_t kind, int64_t k) {
  return kind == 0 ? mydf.totmilestodate_business(k - 1)
         : kind == 1 ? mydf.totmilestodate_charitable(k - 1)
                     : mydf.totmilestodate_medical(k - 1);
}

Mileage computemiles(int64_t m, const MonthMiles& miles) {
  Mileage r;
  r.month = m;
  r.miles = miles;
  // Running distances: from month 1 for month 1, else on from the stored
  // running distance of the month before.
  for (int64_t k = 1; k <= 12; ++k) {
    for (int64_t kind = 0; kind < 3; ++kind) {
      auto& run = r.running[size_t(kind)];
      const int64_t monthly = k == m ? miles.distance[size_t(kind)] : storeddistance(kind, k);
      // With m = 3, a stored running distance of 100 for month 2, a new distance of 40 and a
      // stored 10 for month 4, month 3 gets 140 and month 4 gets 150.
      run[size_t(k - 1)] = k < m ? storedrunning(kind, k) : (k == 1 ? 0 : run[size_t(k - 2)]) + monthly;
    }
  }
  return r;
}

void storemiles(const Mileage& r) {
  const int64_t m = r.month;
  mydf.settotmiles_business(m - 1, r.miles.distance[0]);
  mydf.settotmiles_charitable(m - 1, r.miles.distance[1]);
  mydf.settotmiles_medical(m - 1, r.miles.distance[2]);
  // Months before m keep their running distances, as the change cannot affect them; every later
  // one contains month m and must be rewritten.
  for (int64_t k = m; k <= 12; ++k) {
    mydf.settotmilestodate_business(k - 1, r.running[0][size_t(k - 1)]);
    mydf.settotmilestodate_charitable(k - 1, r.running[1][size_t(k - 1)]);
    mydf.settotmilestodate_medical(k - 1, r.running[2][size_t(k - 1)]);
  }
  mydf.setcurrtotals(getctindex(m, kMileageBusiness), r.miles.cost[0]);
  mydf.setcurrtotals(getctindex(m, kMileageCharitable), r.miles.cost[1]);
  mydf.setcurrtotals(getctindex(m, kMileageMedical), r.miles.cost[2]);
  mydf.setcurrtotals(getctindex(m, kMileageTotal), r.miles.totalcost());
}

bool validmonth(int64_t m) { return m >= 1 && m <= 12; }

}  // namespace

Result savethemonth(bool save) {
  const int64_t m = period;
  if (!validmonth(m)) {
    platform::beep();
    return Result::Failed;
  }
  const int64_t n = clamptomonthcapacity(numentries);

  // The entries, in 64 bits.  An entry booked to a fixed line stays in that
  // line's row (a beep each); one whose account lies outside the 108 slots of
  // a damaged document counts nowhere (one beep for the month).
  const MonthTotals month = figuremonth(mydf, m, n);
  const MonthSums& sums = month.sums;
  for (int64_t k = 0; k < sums.onfixedlines; ++k) platform::beep();
  if (sums.outside) platform::beep();

  const Mileage miles = computemiles(m, month.miles);
  // Both parts are tested before either is stored, so a refusal never leaves new entry totals
  // beside old mileage.
  if (!sums.fits() || !miles.fits()) {
    platform::dialogs().message(kTooLargeMessage);
    return Result::Refused;
  }

  storemonthtables(mydf, m, sums);
  storemiles(miles);
  // Must follow both stores, since it sums the tables in mydf.
  figuretotalstodate(m);
  platform::monthlyView().changed(platform::Changed::Totals);
  mydf.setlastsavedmonth(m);
  if (save) return saveeverything();
  return Result::Done;
}

// Stores only the mileage figures: the year-to-date tables are not refigured here, nor is the main
// window told.
Result figurethemiles(int64_t month) {
  if (!validmonth(month)) return Result::Failed;
  const Mileage miles = computemiles(month, summiles(mydf, month));
  if (!miles.fits()) {
    platform::dialogs().message(kTooLargeMessage);
    return Result::Refused;
  }
  storemiles(miles);
  return Result::Done;
}

void figuretotalsthrough(int64_t p, SlotTotals& amounts, SlotTotals& tax1, SlotTotals& tax2) {
  if (p < 0) p = 0;
  if (p > 12) p = 12;
  const auto& df = std::as_const(mydf);
  for (int s = 0; s < kSlots; ++s) {
    int64_t a = 0, t1 = 0, t2 = 0;
    for (int64_t m = 1; m <= p; ++m) {
      a += df.currtotals(getctindex(m, s));
      t1 += df.currtax1totals(getctindex(m, s));
      t2 += df.currtax2totals(getctindex(m, s));
    }
    amounts[s] = a;
    tax1[s] = t1;
    tax2[s] = t2;
  }
  figuresubtotals(amounts);
  figuresubtotals(tax1);
  figuresubtotals(tax2);
  // Figured after the subtotals because it subtracts one of those lines from another; only the
  // amounts table gets a profit or loss.
  amounts[kProfitLoss] = amounts[kTaxableIncomeTotal] - amounts[kDeductibleSubtotal];
}

void figuretotalstodate(int64_t p) { figuretotalsthrough(p, totals, tax1totals, tax2totals); }

Result recalcandsave() {
  const int64_t p0 = period;
  auto restore = [p0] {
    period = p0;
    numentries = validmonth(p0) ? numentriesinperiod(p0) : 0;
  };
  // Ascending order matters: each month's running distances build on those stored for the month
  // before. Only month 12 asks for the write, so the file is written once, after all months are
  // recomputed.
  for (int64_t m = 1; m <= 12; ++m) {
    period = m;
    numentries = numentriesinperiod(m);
    if (failed(savethemonth(m == 12))) {
      restore();
      platform::dialogs().message("Error Updating Tax Totals. Please try again.");
      return Result::Failed;
    }
  }
  restore();
  platform::dialogs().message("Update of Tax Totals Successful");
  return Result::Done;
}

bool aretaxtotalsready() {
  // Compared month by month and line by line, so that tax amounts of opposite
  // sign that cancel out in a line do not make the test fail for ever.
  for (int64_t m = 1; m <= 12; ++m) {
    // Income accounts feed the taken-in sums and expense accounts the paid-out ones; slots that
    // are neither are skipped. Income taxes of 300 and 200 in a month need 500 in its kTax1TakenIn
    // line.
    int64_t in1 = 0, out1 = 0, in2 = 0, out2 = 0;
    for (int s = 0; s < kSlots; ++s) {
      if (isincomeaccount(s)) {
        in1 += mydf.currtax1totals(getctindex(m, s));
        in2 += mydf.currtax2totals(getctindex(m, s));
      } else if (isexpenseaccount(s)) {
        out1 += mydf.currtax1totals(getctindex(m, s));
        out2 += mydf.currtax2totals(getctindex(m, s));
      }
    }
    if (in1 != mydf.currtotals(getctindex(m, kTax1TakenIn)) ||
        out1 != mydf.currtotals(getctindex(m, kTax1PaidOut)) ||
        in2 != mydf.currtotals(getctindex(m, kTax2TakenIn)) ||
        out2 != mydf.currtotals(getctindex(m, kTax2PaidOut)))
      return false;
  }
  return true;
}

Result Book::preparetaxtotals() {
  return aretaxtotalsready() || !failed(recalcandsave()) ? Result::Done : Result::Failed;
}

}  // namespace CXM
