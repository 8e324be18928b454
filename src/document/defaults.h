// Starting values of a document record and the routines that empty parts of it.
// None of them writes a file, recomputes a total or redraws anything.
#pragma once

#include <cstdint>

#include "document/cxm.h"

namespace CXM {

// Turns whatever df holds into a fresh, empty version-10 document of this
// year.
void initadf(BigDataFork& df);

// Entry i of fiscal month `fiscalmonth` emptied.
void clearonestuff(BigDataFork& df, int64_t fiscalmonth, int64_t i);
// All 1,000 entry slots of the month emptied.
void clearonemonthstuff(BigDataFork& df, int64_t fiscalmonth);
// Every month total and both tax totals of every month set to 0.
void clearcurrtotals(BigDataFork& df);
// The 100 remembered entries emptied, their count 0 (freeze and auto-insert
// bytes kept).
void clearoldcomments(BigDataFork& df);
// The remembered payment types reset to the 21 defaults.
void clearoldpaymenttypes(BigDataFork& df);
// Saved invoice i (0..49) reset to an empty invoice with the default captions.
void clearoneinvoice(BigDataFork& df, int64_t i);
// Saved check i (0..49) reset to an empty check.
void clearonecheck(BigDataFork& df, int64_t i);
// The whole mileage block emptied: unit miles, rates 0.0, totals 0, every day
// empty.  Nothing outside the block changes.
void clearallmileage(BigDataFork& df);

}  // namespace CXM
