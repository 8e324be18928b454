// What every accepted document must satisfy, whatever bytes it came from:
// the fuzz targets check it after each reader.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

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

// The texts of a record's field list (VZ_FIELD in document/bytes.h): where
// each lies, how wide it is and how many there are.  The document's own
// reserved text is no text anyone reads; a sub-record's reserved texts are
// set right with its other texts.
struct TextAt {
  size_t offset, width;
  int64_t count;
  bool reserved;
};
#define FUZZ_TEXTS(kind, ...) FUZZ_TEXTS_##kind(__VA_ARGS__)
#define FUZZ_TEXTS_TEXT(name, off, width) {off, width, 1, std::string_view(#name).find("expansion") != std::string_view::npos},
#define FUZZ_TEXTS_TEXT_ARR(name, off, width, count) {off, width, count, false},
#define FUZZ_TEXTS_I32(...)
#define FUZZ_TEXTS_U32(...)
#define FUZZ_TEXTS_F64(...)
#define FUZZ_TEXTS_BOOL(...)
#define FUZZ_TEXTS_U8(...)
#define FUZZ_TEXTS_I32_ARR(...)
#define FUZZ_TEXTS_U32_ARR(...)
#define FUZZ_TEXTS_F64_ARR(...)
#define FUZZ_TEXTS_LINES_ARR(...)
#define FUZZ_TEXTS_RECORD_ARR(...)
inline constexpr TextAt kDocumentTexts[] = {VZ_DOCUMENT_FIELDS(FUZZ_TEXTS)};
inline constexpr TextAt kEntryTexts[] = {VZ_ENTRY_FIELDS(FUZZ_TEXTS)};
inline constexpr TextAt kMileageTexts[] = {VZ_MILEAGE_FIELDS(FUZZ_TEXTS)};
inline constexpr TextAt kInvoiceTexts[] = {VZ_INVOICE_FIELDS(FUZZ_TEXTS)};
inline constexpr TextAt kCheckTexts[] = {VZ_CHECK_FIELDS(FUZZ_TEXTS)};

// Every text of the fields at p, up to its fill, on one line: no byte below
// 0x20 and no 0x7F (Mac Roman has no control character above).
template <size_t N>
void textsonelineat(const uint8_t* p, const TextAt (&fields)[N], bool withreserved) {
  for (const TextAt& f : fields) {
    if (f.reserved && !withreserved) continue;
    for (int64_t k = 0; k < f.count; ++k)
      for (size_t i = 0; i < f.width; ++i) {
        const uint8_t b = p[f.offset + size_t(k) * f.width + i];
        if (b == 0) break;
        check(b >= 0x20 && b != 0x7F);
      }
  }
}

// The one-line texts of a document: its own (not its reserved bytes), those
// of the used entries and the remembered ones, of every day of the mileage
// log and of all 50 invoice and check slots, in use or not.  The month notes
// keep their line breaks.
inline void textsholds(const vz::BigDataFork& df) {
  textsonelineat(df.cbytes(), kDocumentTexts, false);
  for (int64_t i = 0; i < 12000; ++i)
    if (df.stuff(i).thetype() != 0) textsonelineat(df.stuff(i).cbytes(), kEntryTexts, true);
  for (int64_t i = 0; i < df.numoldentries(); ++i) {
    moneyholds(df.oldentries(i));
    textsonelineat(df.oldentries(i).cbytes(), kEntryTexts, true);
  }
  for (int64_t d = 0; d < 372; ++d) textsonelineat(df.mileage(d).cbytes(), kMileageTexts, true);
  for (int64_t i = 0; i < 50; ++i) {
    textsonelineat(df.invoices(i).cbytes(), kInvoiceTexts, true);
    textsonelineat(df.checks(i).cbytes(), kCheckTexts, true);
  }
}

// Every boolean byte 0 or 1, and the Locked Mode byte 0; every colour (the
// record's unsigned 32-bit fields) within 24 bits.
#define FUZZ_BYTES(kind, ...) FUZZ_BYTES_##kind(__VA_ARGS__)
#define FUZZ_BYTES_BOOL(name, off) off,
#define FUZZ_BYTES_TEXT(...)
#define FUZZ_BYTES_TEXT_ARR(...)
#define FUZZ_BYTES_I32(...)
#define FUZZ_BYTES_U32(...)
#define FUZZ_BYTES_F64(...)
#define FUZZ_BYTES_U8(...)
#define FUZZ_BYTES_I32_ARR(...)
#define FUZZ_BYTES_U32_ARR(...)
#define FUZZ_BYTES_F64_ARR(...)
#define FUZZ_BYTES_LINES_ARR(...)
#define FUZZ_BYTES_RECORD_ARR(...)
#define FUZZ_COLOURS(kind, ...) FUZZ_COLOURS_##kind(__VA_ARGS__)
#define FUZZ_COLOURS_U32(name, off) {off, 1},
#define FUZZ_COLOURS_U32_ARR(name, off, count) {off, count},
#define FUZZ_COLOURS_BOOL(...)
#define FUZZ_COLOURS_TEXT(...)
#define FUZZ_COLOURS_TEXT_ARR(...)
#define FUZZ_COLOURS_I32(...)
#define FUZZ_COLOURS_F64(...)
#define FUZZ_COLOURS_U8(...)
#define FUZZ_COLOURS_I32_ARR(...)
#define FUZZ_COLOURS_F64_ARR(...)
#define FUZZ_COLOURS_LINES_ARR(...)
#define FUZZ_COLOURS_RECORD_ARR(...)
inline constexpr size_t kBooleanBytes[] = {VZ_DOCUMENT_FIELDS(FUZZ_BYTES)};
inline constexpr std::pair<size_t, int64_t> kColours[] = {VZ_DOCUMENT_FIELDS(FUZZ_COLOURS)};

// The fields the repair on open holds within their bounds: the counts, the
// last saved month, the invoice background, the boolean bytes and the lock,
// the colours, the budgets, the backup count and day, the account
// percentages.
inline void boundsholds(const vz::BigDataFork& df) {
  check(df.numoldentries() >= 0 && df.numoldentries() <= 100);
  check(df.numoldpaymenttypes() >= 0 && df.numoldpaymenttypes() <= 50);
  check(df.numinvoices() >= 0 && df.numinvoices() <= 50);
  check(df.numchecks() >= 0 && df.numchecks() <= 50);
  check(df.lastsavedmonth() >= 0 && df.lastsavedmonth() <= 12);
  check(df.invoicebackcolorchoice() >= 0 && df.invoicebackcolorchoice() <= 2);
  for (size_t at : kBooleanBytes) check(df.cbytes()[at] <= 1);
  check(df.cbytes()[1453791] == 0);  // the lock byte
  for (const auto& [at, count] : kColours)
    for (int64_t k = 0; k < count; ++k) {
      const uint8_t* p = df.cbytes() + at + 4 * size_t(k);
      check(p[3] == 0);  // little-endian: the top byte
    }
  for (int64_t a = 0; a < 108; ++a) {
    check(df.thebudget(a) >= 0 && df.thebudget(a) <= 99999999);
    const double p = df.theacctmodpercent(a);
    check(p >= 0.0 && p <= 100.0);  // NaN fails
  }
  check(df.backupcount() >= 0);
  check(df.lastbackupjday() >= 0 && df.lastbackupjday() <= CXM::getjday(12, 31, 2100));
}

// What the stored figures of each month must be, worked out here slot by
// slot from the used entries and the mileage log (not by the program's
// recomputation): the amount, tax #1 and tax #2 tables of each slot; the
// subtotals 51 (deductible 1..50), 64 (non-deductible 54..63), 78 (taxable
// 68..77) and 91 (non-taxable 81..90), the totals 65 and 92 and, in the
// amount table, the profit or loss 94 (78 less 51); the taxes taken in (96,
// 99: income accounts) and paid out (97, 100: expense accounts) on top of
// what entries on those lines hold; the mileage costs 102..104 (a month's
// distance times its rate, in cents half away from zero) and their sum
// 105; and the month's distances (figuresholds: and those to date).
// The business (k 0), charitable (1) or medical (2) distance of month m's
// 31 days.
inline int64_t monthdistance(const vz::BigDataFork& df, int64_t m, int k) {
  int64_t distance = 0;
  for (int64_t d = 0; d < 31; ++d) {
    const vz::ONEMILEAGE day = df.mileage((m - 1) * 31 + d);
    distance += k == 0 ? day.miles_business() : k == 1 ? day.miles_charitable() : day.miles_medical();
  }
  return distance;
}

inline void monthfiguresholds(const vz::BigDataFork& df, int64_t m) {
  int64_t on[3][108] = {};  // amount, tax #1, tax #2 of the entries on each slot
  int64_t takenin[2] = {}, paidout[2] = {};
  for (int64_t i = 0; i < 1000; ++i) {
    const vz::ONEENTRY e = df.stuff((m - 1) * 1000 + i);
    if (e.thetype() == 0) continue;
    const int64_t a = e.theaccount();
    check(a >= 0 && a < 108);
    const int64_t money[3] = {e.theamount(), e.thetax1amount(), e.thetax2amount()};
    for (int t = 0; t < 3; ++t) on[t][a] += money[t];
    const bool expense = (a >= 1 && a <= 50) || (a >= 54 && a <= 63);
    const bool income = (a >= 68 && a <= 77) || (a >= 81 && a <= 90);
    for (int t = 0; t < 2; ++t) {
      if (expense) paidout[t] += money[t + 1];
      if (income) takenin[t] += money[t + 1];
    }
  }
  int64_t cost[3] = {};
  const double rates[3] = {df.mileagebusinessrate(m - 1), df.mileagecharitablerate(m - 1),
                           df.mileagemedicalrate(m - 1)};
  const int32_t stored[3] = {df.totmiles_business(m - 1), df.totmiles_charitable(m - 1),
                             df.totmiles_medical(m - 1)};
  for (int k = 0; k < 3; ++k) {
    const int64_t distance = monthdistance(df, m, k);
    check(stored[k] == distance);
    const double dollars = double(distance) * rates[k];
    const double cents = dollars * 100.0;
    const double rounded = cents + 0.5;  // never below 0
    cost[k] = int64_t(rounded);
  }
  for (int t = 0; t < 3; ++t) {
    int64_t want[108];
    for (int s = 0; s < 108; ++s) want[s] = on[t][s];
    const auto sum = [&](int first, int last) {
      int64_t s = 0;
      for (int a = first; a <= last; ++a) s += on[t][a];
      return s;
    };
    want[51] = sum(1, 50);
    want[64] = sum(54, 63);
    want[78] = sum(68, 77);
    want[91] = sum(81, 90);
    want[65] = want[51] + want[64];
    want[92] = want[78] + want[91];
    if (t == 0) {
      want[94] = want[78] - want[51];
      want[96] += takenin[0];
      want[97] += paidout[0];
      want[99] += takenin[1];
      want[100] += paidout[1];
      want[102] = cost[0];
      want[103] = cost[1];
      want[104] = cost[2];
      want[105] = cost[0] + cost[1] + cost[2];
    }
    for (int s = 0; s < 108; ++s) {
      const int64_t at = (m - 1) * 108 + s;
      const int64_t stored = t == 0 ? df.currtotals(at) : t == 1 ? df.currtax1totals(at) : df.currtax2totals(at);
      check(stored == want[s]);
    }
  }
}

inline void figuresholds(const vz::BigDataFork& df) {
  int64_t todate[3] = {};
  for (int64_t m = 1; m <= 12; ++m) {
    monthfiguresholds(df, m);
    for (int k = 0; k < 3; ++k) todate[k] += monthdistance(df, m, k);
    check(df.totmilestodate_business(m - 1) == todate[0]);
    check(df.totmilestodate_charitable(m - 1) == todate[1]);
    check(df.totmilestodate_medical(m - 1) == todate[2]);
  }
}

// No used slot after an empty one in any month, no value that no writer
// produces, every bounded field within its bounds, one-line texts on one
// line, a fiscal year whose every month the calendar dates, and stored
// figures that are the entries' and the mileage log's.
inline void documentholds(const vz::BigDataFork& df) {
  for (int64_t m = 1; m <= 12; ++m) monthholds(df, m);
  mileageandchecksholds(df);
  check(df.fiscalstartmonth() >= 0 && df.fiscalstartmonth() <= 11);
  check(CXM::fiscalyeardated(df));
  boundsholds(df);
  textsholds(df);
  figuresholds(df);
}

}  // namespace fuzzcheck
