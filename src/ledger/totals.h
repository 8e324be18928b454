// The account model's predicates, the recomputation of a month's totals and
// mileage costs, the year-to-date totals and the whole-year recomputation.
#pragma once

#include <cstdint>

#include "document/checked_array.h"
#include "document/result.h"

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

// Account slots by role: 1..50 deductible and 54..63 non-deductible expense
// accounts, 68..77 taxable and 81..90 non-taxable income accounts.  The
// predicates test the number alone (an unnamed account is still an account).
bool isincomeaccount(int64_t account);
bool isexpenseaccount(int64_t account);
bool isaccount(int64_t account);

// Recomputes the three month tables of month `period` of mydf from its first
// `numentries` entries and its mileage log, the year-to-date totals through
// it, tells the main window that its totals changed, records the month as last saved and,
// with `save`, writes the document.  Done on success; Failed (after a beep)
// when `period` is not 1..12 or when the write fails (the change stays in
// memory); Refused when a total does not fit the record: a message says so,
// nothing is stored, and the caller takes its change back (see TakeBack).
Result savethemonth(bool save);

// The sums of fiscal months 1..month of mydf (month clamped to 0..12) in three
// slot tables, with their subtotal and total lines and the profit or loss.
void figuretotalsthrough(int64_t month, vz::CheckedArray<int64_t, 108>& totals,
                         vz::CheckedArray<int64_t, 108>& tax1totals,
                         vz::CheckedArray<int64_t, 108>& tax2totals);
// figuretotalsthrough into totals, tax1totals and tax2totals.
void figuretotalstodate(int64_t month);

// The month's three distances, the running distances of months month..12 and
// the month's mileage-cost lines 102..105.  Failed, with nothing changed,
// for a month outside 1..12 or (after a message) a value too large to store.
Result figurethemiles(int64_t month);

// Recomputes all twelve months and writes the document once; tells the user
// the outcome.
Result recalcandsave();

// True when every month's tax lines 96, 97, 99 and 100 agree with the tax
// totals of its income and expense accounts.
bool aretaxtotalsready();

}  // namespace CXM
