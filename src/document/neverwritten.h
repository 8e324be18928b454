// The values that neither this program, nor its converters, nor the versions
// before it ever write into a document: where a record holds one, the file it
// came from is damaged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/monthsums.h"
#include "document/records.h"

namespace CXM {

// The bounds that every writer keeps, and takes from here: the entry
// dialog, the split entry and the month import take amounts and taxes of at
// most 999,999.99 either way; a mileage cell takes 0..9999; the company
// dialog takes tax rates 0..1 and the mileage settings take rates 0..100;
// the account dialog takes budgets of 0..999,999.99; a backup adds 1 to the
// count of backups up to the largest count stored, and the day of the last
// backup is a day number (0 for none); an account's percentage is 0..100
// (every writer stores 100).
inline constexpr int64_t kLargestEntryAmount = 99999999;  // cents
inline constexpr int64_t kLargestDistance = 9999;
inline constexpr double kLargestTaxRate = 1.0;
inline constexpr double kLargestMileageRate = 100.0;
inline constexpr int64_t kLargestBudget = 99999999;  // cents
inline constexpr int64_t kLargestCount = 2147483647;  // a 32-bit count
inline constexpr double kLargestPercentage = 100.0;

// A stored count one up, held at kLargestCount rather than wrapping round.
constexpr int64_t countedone(int64_t n) { return n < kLargestCount ? n + 1 : kLargestCount; }

// The first value of df that no writer produces, in words ("entry 4 of March
// 2024 has the day 32"), or nothing.  The bounds are those of every writer
// together, the older versions' unknown ones taken wide:
// - the fiscal year's first month (fiscalstartmonth): 0..11;
// - each used entry of the twelve months (type not 0, wherever it stands):
//   type 1 or 2; day 1..31 (a day past the end of a shorter month is kept:
//   the version-7 converter and older versions copy days as they stand);
//   account 0..107 (entries converted from version 7 keep their own account
//   and type, and may stand on a slot that is no account, counted there);
//   check mark byte 0 or 1; amount and both taxes within +-kLargestEntryAmount
//   (negative ones are refunds);
// - each month's entries must add up, by slot, to totals that fit the
//   record's 32-bit fields, as the recomputation of a month needs;
// - the remembered entries in use: amount and taxes as a used entry's;
// - each day of the mileage log: every distance 0..kLargestDistance (all 31
//   days of every month, as clearing leaves the days a month lacks at 0);
// - both tax rates finite and 0..kLargestTaxRate, every mileage rate finite
//   and 0..kLargestMileageRate, the mileage unit 0 (miles) or 1 (kilometres);
// - each saved check's address-lines byte: 0 or 1.
// - each month's mileage log adds up to costs that fit the record's 32-bit
//   fields, as the recomputation of a month needs.
// Everything else is left to the repair (counts, the last saved month, the
// invoice background, boolean bytes, colours, budgets, the backup count and
// day, the account percentages, the lock byte, control characters in
// one-line texts, the stored totals: see repairdocument) or is never read
// (reserved fields, empty slots).
// For a sound document, `figures` (when given) receives the figures its
// entries and mileage log make (figureyear), worked out on the way.
std::optional<std::string> neverwritten(const vz::BigDataFork& df, YearTotals* figures = nullptr);

}  // namespace CXM
