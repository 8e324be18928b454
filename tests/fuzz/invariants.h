// What every accepted document must satisfy, whatever bytes it came from:
// the fuzz targets check it after each reader.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/monthsums.h"

namespace fuzzcheck {

inline void check(bool ok) {
  if (!ok) std::abort();
}

// The values a used entry may hold: type 1 or 2, day 1..31, account 0..107,
// check mark byte 0 or 1; and a month's entries must add up to totals that
// fit the record's 32-bit fields.
inline void monthholds(const vz::BigDataFork& df, int64_t m) {
  bool empty = false;
  for (int64_t i = 0; i < 1000; ++i) {
    const vz::ONEENTRY e = df.stuff(CXM::getstuffindex(m, i));
    const bool used = e.thetype() != 0;
    check(!(empty && used));
    empty = empty || !used;
    if (!used) continue;
    check(e.thetype() == 1 || e.thetype() == 2);
    check(e.theday() >= 1 && e.theday() <= 31);
    check(e.theaccount() >= 0 && e.theaccount() <= 107);
    check(e.cbytes()[84] <= 1);
  }
  check(CXM::summonth(df, m, 1000).fits());
}

// The mileage log adds up, month by month and through the year, to distances
// that fit 32 bits; a saved check's address-lines byte is 0 or 1.
inline void mileageandchecksholds(const vz::BigDataFork& df) {
  int64_t year[3] = {};
  for (int64_t m = 1; m <= 12; ++m) {
    int64_t month[3] = {};
    for (int64_t d = 0; d < 31; ++d) {
      const vz::ONEMILEAGE day = df.mileage((m - 1) * 31 + d);
      month[0] += day.miles_business();
      month[1] += day.miles_charitable();
      month[2] += day.miles_medical();
    }
    for (int k = 0; k < 3; ++k) {
      year[k] += month[k];
      check(CXM::fits32(month[k]) && CXM::fits32(year[k]));
    }
  }
  for (int64_t i = 0; i < df.numchecks() && i < 50; ++i) check(df.checks(i).cbytes()[62] <= 1);
}

// No used slot after an empty one in any month, no value that no writer
// produces, every count within its array, and a fiscal year whose every month
// the calendar dates.
inline void documentholds(const vz::BigDataFork& df) {
  for (int64_t m = 1; m <= 12; ++m) monthholds(df, m);
  mileageandchecksholds(df);
  check(df.numoldentries() >= 0 && df.numoldentries() <= 100);
  check(df.numoldpaymenttypes() >= 0 && df.numoldpaymenttypes() <= 50);
  check(df.numinvoices() >= 0 && df.numinvoices() <= 50);
  check(df.numchecks() >= 0 && df.numchecks() <= 50);
  check(df.fiscalstartmonth() >= 0 && df.fiscalstartmonth() <= 11);
  check(df.lastsavedmonth() >= 0 && df.lastsavedmonth() <= 12);
  check(df.invoicebackcolorchoice() >= 0 && df.invoicebackcolorchoice() <= 2);
  check(!df.doclocked());
  check(CXM::fiscalyeardated(df));
}

}  // namespace fuzzcheck
