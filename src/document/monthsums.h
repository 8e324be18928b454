// The account model's roles of the 108 slots and the sums of one month's
// entries by slot, worked out in 64 bits: what a month's stored totals are
// made of, and what must fit them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "document/records.h"

namespace CXM {

// The computed lines of the account model, by slot: subtotals and totals,
// the profit or loss, the taxes taken in and paid out, the mileage costs.
namespace line {
inline constexpr int kDeductibleSubtotal = 51;
inline constexpr int kNonDeductSubtotal = 64;
inline constexpr int kTotalExpenses = 65;
inline constexpr int kTaxableIncomeTotal = 78;
inline constexpr int kNonTaxIncomeTotal = 91;
inline constexpr int kTotalIncome = 92;
inline constexpr int kProfitLoss = 94;
inline constexpr int kTax1TakenIn = 96;
inline constexpr int kTax1PaidOut = 97;
inline constexpr int kTax2TakenIn = 99;
inline constexpr int kTax2PaidOut = 100;
inline constexpr int kMileageBusiness = 102;
inline constexpr int kMileageCharitable = 103;
inline constexpr int kMileageMedical = 104;
inline constexpr int kMileageTotal = 105;
}  // namespace line

// The number of account slots.
inline constexpr int64_t kAccountSlots = 108;
// A slot of the account table (an account, a heading or a total line).
constexpr bool isaccountslot(int64_t n) { return n >= 0 && n < kAccountSlots; }

// The four groups of account slots, in the order the account list shows them.
enum class AccountGroup { DeductibleExpense, NonDeductibleExpense, TaxableIncome, NonTaxableIncome };

// One group's slots: the heading row above it, its accounts first..last and
// the line that sums them.
struct AccountRange {
  AccountGroup group;
  int heading, first, last, total;

  constexpr bool holds(int64_t account) const { return account >= first && account <= last; }
  constexpr bool expense() const {
    return group == AccountGroup::DeductibleExpense || group == AccountGroup::NonDeductibleExpense;
  }
};

// The account model's one table of account numbers: 1..50 deductible and
// 54..63 non-deductible expense accounts, 68..77 taxable and 81..90
// non-taxable income accounts, indexed by AccountGroup.
inline constexpr std::array<AccountRange, 4> kAccountRanges = {{
    {AccountGroup::DeductibleExpense, 0, 1, 50, line::kDeductibleSubtotal},
    {AccountGroup::NonDeductibleExpense, 53, 54, 63, line::kNonDeductSubtotal},
    {AccountGroup::TaxableIncome, 67, 68, 77, line::kTaxableIncomeTotal},
    {AccountGroup::NonTaxableIncome, 80, 81, 90, line::kNonTaxIncomeTotal},
}};

constexpr const AccountRange& accountrange(AccountGroup group) {
  return kAccountRanges[size_t(group)];
}

// The group whose accounts hold slot `account`; null for a slot that is no
// account (a heading, a computed line, outside the table).
constexpr const AccountRange* accountrangeof(int64_t account) {
  for (const AccountRange& r : kAccountRanges)
    if (r.holds(account)) return &r;
  return nullptr;
}

// The predicates test the number alone (an unnamed account is still an account).
constexpr bool isaccount(int64_t account) { return accountrangeof(account) != nullptr; }
constexpr bool isexpenseaccount(int64_t account) {
  const AccountRange* r = accountrangeof(account);
  return r && r->expense();
}
constexpr bool isincomeaccount(int64_t account) {
  const AccountRange* r = accountrangeof(account);
  return r && !r->expense();
}

// The subtotal and total lines of a slot table, each from its own values.
template <class T>
void figuresubtotals(T& t) {
  for (const AccountRange& r : kAccountRanges) {
    int64_t s = 0;
    for (int i = r.first; i <= r.last; ++i) s += t[size_t(i)];
    t[r.total] = s;
  }
  t[line::kTotalExpenses] = t[line::kDeductibleSubtotal] + t[line::kNonDeductSubtotal];
  t[line::kTotalIncome] = t[line::kNonTaxIncomeTotal] + t[line::kTaxableIncomeTotal];
}

// One month's entries summed by slot: the amount, tax #1 and tax #2 tables
// with their subtotal, total and profit-or-loss lines, and the taxes taken
// in and paid out.  The mileage-cost lines are left 0.
struct MonthSums {
  using Table = std::array<int64_t, kAccountSlots>;
  Table amounts{}, tax1{}, tax2{};
  int64_t onfixedlines = 0;  // entries booked to a slot that is no account
  bool outside = false;      // an entry whose account lies outside the 108 slots (counted nowhere)
  bool controltext = false;  // a used entry's text holds a control byte (left for the repair)

  // True when every value fits the 32-bit totals of the record.
  bool fits() const;
  // Counts one used entry; then, once every entry is counted, finish works
  // out the subtotal, total and profit-or-loss lines.
  void add(const vz::ONEENTRY& e);
  void finish();
};

// The sums of the used slots (type not 0) among the first `n` of fiscal
// month `month` (1..12) of df.
MonthSums summonth(const vz::BigDataFork& df, int64_t month, int64_t n);

// True when v fits a 32-bit signed field of the record.
bool fits32(int64_t v);

// One month's mileage log summed, in 64 bits: the business, charitable and
// medical distances of its 31 days (all of them, also those past the end of
// a shorter month) and their costs at the month's rates, in cents (the
// lines kMileageBusiness..kMileageMedical; kMileageTotal is their sum).
struct MonthMiles {
  std::array<int64_t, 3> distance{};
  std::array<int64_t, 3> cost{};

  int64_t totalcost() const { return cost[0] + cost[1] + cost[2]; }
  // True when the distances and costs fit the record's 32-bit fields.
  bool fits() const;
};
MonthMiles summiles(const vz::BigDataFork& df, int64_t month);

// What the recomputation of a month stores: its three slot tables from the
// entries with the mileage costs in the amount table's lines 102..105.
struct MonthTotals {
  MonthSums sums;
  MonthMiles miles;
};
MonthTotals figuremonth(const vz::BigDataFork& df, int64_t month, int64_t n);
// The month's totals from its sums and its mileage.
MonthTotals figuremonth(MonthSums sums, const MonthMiles& miles);

// The twelve months' figures of df, index month - 1: what opening a
// document works out once, for its checks and its repair.
using YearTotals = std::array<MonthTotals, 12>;
YearTotals figureyear(const vz::BigDataFork& df);

// Stores the three slot tables of `month` into df; true when a value changed.
// Every value must fit (MonthSums::fits).
bool storemonthtables(vz::BigDataFork& df, int64_t month, const MonthSums& sums);

// The stored figures of df set from its entries and its mileage log, as the
// recomputation of every month leaves them: each month's three slot tables
// with its mileage costs, its three distances and the distances to date.
// Gives the months (1..12) whose tables differed, and those whose distances
// differed.  A month whose figures do not fit the record is left as it is.
struct FiguresSet {
  std::vector<int64_t> totals, distances;
};
FiguresSet setfiguresfromentries(vz::BigDataFork& df);
FiguresSet setfiguresfromentries(vz::BigDataFork& df, const YearTotals& year);

}  // namespace CXM
