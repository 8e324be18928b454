// What every accepted document must satisfy, whatever bytes it came from:
// the fuzz targets check it after each reader.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/monthsums.h"
#include "document/neverwritten.h"

namespace fuzzcheck {

inline void check(bool ok) {
  if (!ok) std::abort();
}

// Money within what the entry dialog and the month import take.
inline void moneyholds(const vz::ONEENTRY& e) {
  for (int64_t v : {int64_t(e.theamount()), int64_t(e.thetax1amount()), int64_t(e.thetax2amount())})
    check(v >= -CXM::kLargestEntryAmount && v <= CXM::kLargestEntryAmount);
}

// A one-line text: no line break, tab or other control character.
inline void onelineholds(const std::string& text) {
  for (unsigned char c : text) check(c >= 0x20 && c != 0x7F);
}

inline void entrytextsholds(const vz::ONEENTRY& e) {
  onelineholds(e.thecomment());
  onelineholds(e.checknum());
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
    moneyholds(e);
    entrytextsholds(e);
  }
  check(CXM::summonth(df, m, 1000).fits());
}

// Each day's distances lie within a mileage cell's range, so the months and
// the year add up to distances that fit 32 bits; the rates are finite and
// within their dialogs' ranges, the unit miles or kilometres; a saved check's
// address-lines byte is 0 or 1.
inline void mileageandchecksholds(const vz::BigDataFork& df) {
  int64_t year[3] = {};
  for (int64_t m = 1; m <= 12; ++m) {
    int64_t month[3] = {};
    for (int64_t d = 0; d < 31; ++d) {
      const vz::ONEMILEAGE day = df.mileage((m - 1) * 31 + d);
      for (int64_t v : {day.miles_business(), day.miles_charitable(), day.miles_medical()})
        check(v >= 0 && v <= CXM::kLargestDistance);
      month[0] += day.miles_business();
      month[1] += day.miles_charitable();
      month[2] += day.miles_medical();
      onelineholds(day.destination());
    }
    for (int k = 0; k < 3; ++k) {
      year[k] += month[k];
      check(CXM::fits32(month[k]) && CXM::fits32(year[k]));
    }
    for (double r : {df.mileagebusinessrate(m - 1), df.mileagecharitablerate(m - 1), df.mileagemedicalrate(m - 1)})
      check(std::isfinite(r) && r >= 0.0 && r <= CXM::kLargestMileageRate);
  }
  check(df.mileageunits() == 0 || df.mileageunits() == 1);
  for (double r : {df.thetax1rate(), df.thetax2rate()}) check(std::isfinite(r) && r >= 0.0 && r <= 1.0);
  for (int64_t i = 0; i < df.numchecks() && i < 50; ++i) check(df.checks(i).cbytes()[62] <= 1);
}

// The one-line texts that every document shows: names, remembered entries
// and payment types, saved invoices and checks.
inline void textsholds(const vz::BigDataFork& df) {
  onelineholds(df.compname());
  onelineholds(df.thetax1name());
  onelineholds(df.thetax2name());
  for (int64_t a = 0; a < 108; ++a) onelineholds(df.acctnames(a));
  for (int64_t i = 0; i < df.numoldentries(); ++i) {
    moneyholds(df.oldentries(i));
    entrytextsholds(df.oldentries(i));
  }
  for (int64_t i = 0; i < df.numoldpaymenttypes(); ++i) onelineholds(df.oldpaymenttypes(i));
  for (int64_t i = 0; i < 50; ++i) {
    const vz::OneInvoiceType inv = df.invoices(i);
    onelineholds(inv.billto1());
    onelineholds(inv.p_descriptionname());
    for (int64_t l = 0; l < 13; ++l) onelineholds(inv.line(l) + inv.linetotals(l));
    const vz::OneCheckType c = df.checks(i);
    onelineholds(c.payeeline() + c.amount() + c.addressline4());
  }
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
  check(df.cbytes()[1453791] == 0);  // the lock byte
  check(CXM::fiscalyeardated(df));
  textsholds(df);
}

}  // namespace fuzzcheck
