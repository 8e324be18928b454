/*
 * Works out a month's or a year's figures from a document's entries and mileage log, and writes
 * back those that differ. summonth feeds the used entries to MonthSums::add and closes with
 * finish, summiles sums and prices the driving, and figuremonth joins the two. The sums can
 * outgrow the record's 32-bit fields, so setfiguresfromentries tests the fit before it stores
 * anything.
 */
#include "document/monthsums.h"

#include <limits>
#include <utility>

#include "document/cxm.h"
#include "document/textmoney.h"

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

void MonthSums::add(const vz::ONEENTRY& e) {
  using namespace line;
  const int64_t a = e.theaccount();
  // The test must come before the account is used as an array index.
  if (a < 0 || a >= kAccountSlots) {
    outside = true;
    return;
  }
  // Added before the group is looked up, so an entry on heading slot 53 still counts in that slot,
  // though it reaches no group's subtotal and no tax line.
  amounts[size_t(a)] += e.theamount();
  tax1[size_t(a)] += e.thetax1amount();
  tax2[size_t(a)] += e.thetax2amount();
  const AccountRange* range = accountrangeof(a);
  if (!range) {
    ++onfixedlines;
  } else if (range->expense()) {
    // Tax also goes into the amount table: 500 cents of tax #1 on expense account 10 add to
    // tax1[10] and to amounts[97], while on income account 70 they add to tax1[70] and
    // amounts[96].
    amounts[kTax1PaidOut] += e.thetax1amount();
    amounts[kTax2PaidOut] += e.thetax2amount();
  } else {
    amounts[kTax1TakenIn] += e.thetax1amount();
    amounts[kTax2TakenIn] += e.thetax2amount();
  }
}

void MonthSums::finish() {
  using namespace line;
  figuresubtotals(amounts);
  figuresubtotals(tax1);
  figuresubtotals(tax2);
  // Needs the subtotals figured just above. Non-deductible expenses and non-taxable income stay
  // out of it: 500000 taxable less 120000 deductible gives 380000.
  amounts[kProfitLoss] = amounts[kTaxableIncomeTotal] - amounts[kDeductibleSubtotal];
}

MonthSums summonth(const vz::BigDataFork& df, int64_t month, int64_t n) {
  MonthSums r;
  for (int64_t i = 0; i < n; ++i) {
    if (df.stuffread(getstuffindex(month, i)).thetype() != 0) r.add(df.stuff(getstuffindex(month, i)));
  }
  r.finish();
  return r;
}

bool MonthMiles::fits() const {
  for (size_t k = 0; k < 3; ++k)
    if (!fits32(distance[k]) || !fits32(cost[k])) return false;
  // Three costs that fit can still have a sum that does not: three times 1,000,000,000 is past the
  // 32-bit limit of 2,147,483,647.
  return fits32(totalcost());
}

MonthMiles summiles(const vz::BigDataFork& df, int64_t m) {
  MonthMiles r;
  for (int64_t d = 0; d < 31; ++d) {
    // Every month takes 31 places in the log, so month 3 starts at index 62.
    const vz::ONEMILEAGE day = df.mileage((m - 1) * 31 + d);
    r.distance[0] += day.miles_business();
    r.distance[1] += day.miles_charitable();
    r.distance[2] += day.miles_medical();
  }
  const double rates[] = {df.mileagebusinessrate(m - 1), df.mileagecharitablerate(m - 1),
                          df.mileagemedicalrate(m - 1)};
  // The rate is applied to the month's whole distance, so each kind is turned into cents once: 120
  // at 0.50 is 60.00, or 6000 cents.
  for (size_t k = 0; k < 3; ++k) r.cost[k] = dollartopennies(double(r.distance[k]) * rates[k]);
  return r;
}

MonthTotals figuremonth(MonthSums sums, const MonthMiles& miles) {
  MonthTotals r{std::move(sums), miles};
  // These lines are set after finish has run, and no subtotal, total or profit line includes them.
  r.sums.amounts[line::kMileageBusiness] = miles.cost[0];
  r.sums.amounts[line::kMileageCharitable] = miles.cost[1];
  r.sums.amounts[line::kMileageMedical] = miles.cost[2];
  r.sums.amounts[line::kMileageTotal] = miles.totalcost();
  return r;
}

MonthTotals figuremonth(const vz::BigDataFork& df, int64_t m, int64_t n) {
  return figuremonth(summonth(df, m, n), summiles(df, m));
}

YearTotals figureyear(const vz::BigDataFork& df) {
  YearTotals year;
  for (int64_t m = 1; m <= 12; ++m) year[size_t(m - 1)] = figuremonth(df, m, kMonthCapacity);
  return year;
}

bool storemonthtables(vz::BigDataFork& df, int64_t m, const MonthSums& sums) {
  bool changed = false;
  const auto store = [&](int32_t stored, int64_t v, auto set) {
    // Equal values are not written, so the result tells whether the document really changed.
    if (stored == v) return;
    set(v);
    changed = true;
  };
  for (int64_t s = 0; s < kAccountSlots; ++s) {
    const int64_t i = getctindex(m, s);
    store(df.currtotals(i), sums.amounts[size_t(s)], [&](int64_t v) { df.setcurrtotals(i, v); });
    store(df.currtax1totals(i), sums.tax1[size_t(s)], [&](int64_t v) { df.setcurrtax1totals(i, v); });
    store(df.currtax2totals(i), sums.tax2[size_t(s)], [&](int64_t v) { df.setcurrtax2totals(i, v); });
  }
  return changed;
}

namespace {

// The monthly and to-date distances of one kind of driving, by month index.
struct DistanceFields {
  int32_t (vz::BigDataFork::*monthly)(int64_t) const;
  void (vz::BigDataFork::*setmonthly)(int64_t, int64_t);
  int32_t (vz::BigDataFork::*todate)(int64_t) const;
  void (vz::BigDataFork::*settodate)(int64_t, int64_t);
};
// The order must match MonthMiles::distance, since one index k serves both: business, charitable,
// medical.
const DistanceFields kDistances[3] = {
    {&vz::BigDataFork::totmiles_business, &vz::BigDataFork::settotmiles_business,
     &vz::BigDataFork::totmilestodate_business, &vz::BigDataFork::settotmilestodate_business},
    {&vz::BigDataFork::totmiles_charitable, &vz::BigDataFork::settotmiles_charitable,
     &vz::BigDataFork::totmilestodate_charitable, &vz::BigDataFork::settotmilestodate_charitable},
    {&vz::BigDataFork::totmiles_medical, &vz::BigDataFork::settotmiles_medical,
     &vz::BigDataFork::totmilestodate_medical, &vz::BigDataFork::settotmilestodate_medical},
};

// Stores v in element i through set when get gives another value; true then.
bool storeif(vz::BigDataFork& df, int32_t (vz::BigDataFork::*get)(int64_t) const,
             void (vz::BigDataFork::*set)(int64_t, int64_t), int64_t i, int64_t v) {
  // A value too large for the field is left unstored and reported as no change.
  if ((df.*get)(i) == v || !fits32(v)) return false;
  (df.*set)(i, v);
  return true;
}

}  // namespace

FiguresSet setfiguresfromentries(vz::BigDataFork& df) { return setfiguresfromentries(df, figureyear(df)); }

FiguresSet setfiguresfromentries(vz::BigDataFork& df, const YearTotals& year) {
  FiguresSet r;
  std::array<int64_t, 3> todate{};
  for (int64_t m = 1; m <= 12; ++m) {
    const MonthTotals& t = year[size_t(m - 1)];
    // The order of the tests matters: storemonthtables runs only when the sums and the mileage
    // both fit.
    if (t.sums.fits() && t.miles.fits() && storemonthtables(df, m, t.sums)) r.totals.push_back(m);
    bool distances = false;
    for (size_t k = 0; k < 3; ++k) {
      const DistanceFields& f = kDistances[k];
      // Runs on from month to month, even past one whose tables were not stored: 100 in month 1
      // and 50 in month 2 give 150 to date for month 2.
      todate[k] += t.miles.distance[k];
      // The |= keeps both stores running for every kind; a short-circuiting || would skip the rest
      // after the first change.
      distances |= storeif(df, f.monthly, f.setmonthly, m - 1, t.miles.distance[k]);
      distances |= storeif(df, f.todate, f.settodate, m - 1, todate[k]);
    }
    if (distances) r.distances.push_back(m);
  }
  return r;
}

}  // namespace CXM
