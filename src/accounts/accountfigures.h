// The figures the accounts window and the bottom-line report show, and what
// each account slot is: its type text, whether it carries figures, whether
// an entry uses it, and its share of its section's subtotal.
//
// The windows work out their own period's figures (PeriodFigures) and hand
// them to the lines, files and printouts; the module's year-to-date arrays
// (CXM::totals ...) stay through the month the main window shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/checked_array.h"
#include "document/monthsums.h"

namespace CXM {

// Per account slot 0..107: amount, tax-1 and tax-2 figures in cents.
struct PeriodFigures {
  vz::CheckedArray<int64_t, 108> totals{};
  vz::CheckedArray<int64_t, 108> tax1totals{};
  vz::CheckedArray<int64_t, 108> tax2totals{};
};

// The sums of fiscal months 1..month of mydf (month clamped to 0..12), with
// the subtotal, total and profit-or-loss lines worked out from them as
// figuretotalstodate does.
PeriodFigures figuresthrough(int64_t month);
// The stored figures of one fiscal month (1..12) of mydf.
PeriodFigures figuresofmonth(int64_t month);
// The bottom-line report's period: 0 the full fiscal year, 1..4 a fiscal
// quarter (every slot through month 3q less through month 3q - 3); nothing
// for any other value.
std::optional<PeriodFigures> bottomlinefigures(int64_t quarter);

// "Deductible Expense", "Non-Deductible Expense", "Taxable Income",
// "Non-Taxable Income", or the empty text for a slot that is no account.
std::string gettypeofaccountstring(int64_t account);
// True when any of the 12,000 entry slots of mydf carries the account.
bool isaccountbeingused(int64_t account);
// The slots whose report lines carry figures: the accounts and the subtotal,
// total, profit, tax, mileage and reserved lines (51, 64, 65, 78, 91, 92, 94,
// 96, 97, 99, 100, 102..105, 107).
bool slothasfigures(int64_t slot);

// value / divisor * 100 as "-##0.00" and "%", blanks in front up to width
// when width > 0.  The divisor must not be 0.
std::string getpercentagestring(int64_t value, int64_t divisor, int64_t width);
// A slot's share of its section's subtotal from `figures`: "100.00%" for the
// subtotals, "-------" for the totals, profit, tax and reserved lines,
// "------%" when the subtotal is 0, the empty text for the header and
// separator slots.  Padded in front to width.
std::string percentofsubtotal(const vz::CheckedArray<int64_t, 108>& figures, int64_t slot,
                              int64_t width);

}  // namespace CXM
