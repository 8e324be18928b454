// The account model's roles of the 108 slots and the sums of one month's
// entries by slot, worked out in 64 bits: what a month's stored totals are
// made of, and what must fit them.
#pragma once

#include <array>
#include <cstdint>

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

// Account slots by role: 1..50 deductible and 54..63 non-deductible expense
// accounts, 68..77 taxable and 81..90 non-taxable income accounts.  The
// predicates test the number alone (an unnamed account is still an account).
bool isincomeaccount(int64_t account);
bool isexpenseaccount(int64_t account);
bool isaccount(int64_t account);

// The subtotal and total lines of a slot table, each from its own values.
template <class T>
void figuresubtotals(T& t) {
  auto sum = [&t](int from, int to) {
    int64_t s = 0;
    for (int i = from; i <= to; ++i) s += t[size_t(i)];
    return s;
  };
  t[line::kDeductibleSubtotal] = sum(1, 50);
  t[line::kNonDeductSubtotal] = sum(54, 63);
  t[line::kTotalExpenses] = t[line::kDeductibleSubtotal] + t[line::kNonDeductSubtotal];
  t[line::kTaxableIncomeTotal] = sum(68, 77);
  t[line::kNonTaxIncomeTotal] = sum(81, 90);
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

  // True when every value fits the 32-bit totals of the record.
  bool fits() const;
};

// The sums of the used slots (type not 0) among the first `n` of fiscal
// month `month` (1..12) of df.
MonthSums summonth(const vz::BigDataFork& df, int64_t month, int64_t n);

// True when v fits a 32-bit signed field of the record.
bool fits32(int64_t v);

}  // namespace CXM
