// The recomputation of a month's totals and mileage costs, the year-to-date
// totals and the whole-year recomputation (the account model and a month's
// sums are document/monthsums.h).
#pragma once

#ifdef VAZO_ABOVE_THE_CORE
#error "ledger/totals.h is the core's own: above the core, change the document through a Book command (ledger/book.h)"
#endif

#include <cstdint>

#include "document/checked_array.h"
#include "document/monthsums.h"
#include "document/result.h"

namespace CXM {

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
