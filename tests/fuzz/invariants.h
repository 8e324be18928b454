// What every accepted document must satisfy, whatever bytes it came from:
// the fuzz targets check it after each reader.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "document/calendar.h"
#include "document/cxm.h"

namespace fuzzcheck {

inline void check(bool ok) {
  if (!ok) std::abort();
}

// No used slot after an empty one in any month, every count within its
// array, and a fiscal year whose every month the calendar dates.
inline void documentholds(const vz::BigDataFork& df) {
  for (int64_t m = 1; m <= 12; ++m) {
    bool empty = false;
    for (int64_t i = 0; i < 1000; ++i) {
      const bool used = df.stuff(CXM::getstuffindex(m, i)).thetype() != 0;
      check(!(empty && used));
      empty = empty || !used;
    }
  }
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
