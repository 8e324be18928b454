// What a document reader must make of the bytes it is given, worked out
// here from the bytes by the file format (layout.h), apart from the
// program's own checks and repair:
// - recordverdict: whether a record must be taken (every value one a writer
//   produces), must be refused as damaged, or lies where this reading cannot
//   tell (a mileage cost a cent from what its field holds);
// - readasgiven: an accepted record is the given one with exactly the mends
//   of the repair on open, each worked out here;
// - documentholds: what every accepted document holds, whatever it came
//   from;
// - textsreadasstored: every text read through the record's accessors is
//   the text its bytes hold.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "document/records.h"
#include "layout.h"
#include "storedtext.h"

namespace fuzzcheck {

inline void check(bool ok) {
  if (!ok) std::abort();
}

// Two byte ranges the same; the first byte that differs is named before the
// abort, to find the field.
inline void checksame(const uint8_t* got, const uint8_t* want, size_t n, const char* what) {
  if (std::memcmp(got, want, n) == 0) return;
  size_t at = 0;
  while (got[at] == want[at]) ++at;
  std::fprintf(stderr, "%s: byte %zu is %u, not %u\n", what, at, unsigned(got[at]), unsigned(want[at]));
  std::abort();
}

enum class Verdict { Taken, Refused, Unsure };

// The bounds every writer keeps.
inline constexpr int64_t kLargestAmount = 99999999;  // cents, either way
inline constexpr int64_t kLargestDistance = 9999;
inline constexpr int64_t kLargestBudget = 99999999;

inline bool fits32(int64_t v) { return v >= -2147483648LL && v <= 2147483647LL; }

// The day number of 31 December 2100, 1 January 1960 being day 1.
inline constexpr int64_t lastdatedday() {
  int64_t n = 0;
  for (int64_t y = 1960; y <= 2100; ++y) n += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
  return n;
}

inline bool expenseslot(int64_t a) { return (a >= 1 && a <= 50) || (a >= 54 && a <= 63); }
inline bool incomeslot(int64_t a) { return (a >= 68 && a <= 77) || (a >= 81 && a <= 90); }

// The days of a calendar month (1..12) of a year.
inline int64_t daysincalendarmonth(int64_t month, int64_t year) {
  static constexpr int64_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The days of fiscal month m (1..12) of a fiscal year `fiscalyear` whose
// first calendar month is `start` + 1: a year that does not start in
// January begins in the calendar year before.
inline int64_t daysinfiscalmonth(int64_t m, int64_t start, int64_t fiscalyear) {
  const int64_t calendar = start + m;
  if (calendar > 12) return daysincalendarmonth(calendar - 12, fiscalyear);
  return daysincalendarmonth(calendar, start == 0 ? fiscalyear : fiscalyear - 1);
}

// The used entries of fiscal month m of record p: its slots up to the
// first empty one.
inline int64_t usedentries(const uint8_t* p, int64_t m) {
  int64_t n = 0;
  while (n < 1000 && fuzzlayout::i32(p, fuzzlayout::entryat(m, n) + fuzzlayout::kType) != 0) ++n;
  return n;
}

// --- A month's figures ---------------------------------------------------------

// The amount, tax #1 and tax #2 tables of fiscal month m as its used entries
// make them, slot by slot: the entries on each slot; the subtotals 51
// (deductible 1..50), 64 (non-deductible 54..63), 78 (taxable 68..77) and 91
// (non-taxable 81..90), the totals 65 and 92 and, in the amount table, the
// profit or loss 94 (78 less 51) and the taxes taken in (96, 99: income
// accounts) and paid out (97, 100: expense accounts) on top of what entries
// on those slots hold.  Every used entry's slot must lie in 0..107.
struct Tables {
  int64_t t[3][108];
};
// The tables of `count` entries of `size` bytes from `entries` (an entry of
// either layout: day, type, account, amount and taxes lie alike in both).
inline Tables tablesof(const uint8_t* entries, int64_t count, size_t size) {
  using namespace fuzzlayout;
  Tables r{};
  int64_t takenin[2] = {}, paidout[2] = {};
  for (int64_t i = 0; i < count; ++i) {
    const uint8_t* e = entries + size_t(i) * size;
    if (i32(e, kType) == 0) continue;
    const int32_t a = i32(e, kAccount);
    const int64_t money[3] = {i32(e, kAmount), i32(e, kTax1), i32(e, kTax2)};
    for (int t = 0; t < 3; ++t) r.t[t][a] += money[t];
    for (int t = 0; t < 2; ++t) {
      if (expenseslot(a)) paidout[t] += money[t + 1];
      if (incomeslot(a)) takenin[t] += money[t + 1];
    }
  }
  for (auto& t : r.t) {
    const auto sum = [&t](int first, int last) {
      int64_t s = 0;
      for (int a = first; a <= last; ++a) s += t[a];
      return s;
    };
    t[51] = sum(1, 50);
    t[64] = sum(54, 63);
    t[78] = sum(68, 77);
    t[91] = sum(81, 90);
    t[65] = t[51] + t[64];
    t[92] = t[78] + t[91];
  }
  r.t[0][94] = r.t[0][78] - r.t[0][51];
  r.t[0][96] += takenin[0];
  r.t[0][97] += paidout[0];
  r.t[0][99] += takenin[1];
  r.t[0][100] += paidout[1];
  return r;
}
inline Tables monthtables(const uint8_t* p, int64_t m) {
  return tablesof(p + fuzzlayout::entryat(m, 0), 1000, fuzzlayout::kEntrySize);
}
inline bool tablesfit(const Tables& r) {
  for (const auto& t : r.t)
    for (int64_t v : t)
      if (!fits32(v)) return false;
  return true;
}

// The business (k 0), charitable (1) or medical (2) distance of month m's
// 31 days, and its cost at the month's rate in cents, half a cent away from
// zero.
inline int64_t monthdistance(const uint8_t* p, int64_t m, int k) {
  int64_t distance = 0;
  for (int64_t d = 0; d < 31; ++d)
    distance += fuzzlayout::i32(p, fuzzlayout::kMileage + size_t((m - 1) * 31 + d) * fuzzlayout::kDaySize + 4 * size_t(k));
  return distance;
}
inline double rate(const uint8_t* p, int64_t m, int k) {
  return fuzzlayout::f64(p, fuzzlayout::kRates + 96 * size_t(k) + 8 * size_t(m - 1));
}
inline double monthcost(const uint8_t* p, int64_t m, int k) {
  const double dollars = double(monthdistance(p, m, k)) * rate(p, m, k);
  const double cents = dollars * 100.0;
  return std::trunc(cents + 0.5);  // never below 0
}

// --- Whether a record must be taken ------------------------------------------

// A used entry's values within what every writer keeps: type 1 or 2, day
// 1..31, slot 0..107, amount and taxes within +-999,999.99 (an entry of
// either layout); and, for a current one, the check mark byte 0 or 1.
inline bool entryvalueswithinbounds(const uint8_t* e) {
  using namespace fuzzlayout;
  const int32_t type = i32(e, kType), day = i32(e, kDay), account = i32(e, kAccount);
  if (type < 1 || type > 2 || day < 1 || day > 31 || account < 0 || account > 107) return false;
  for (size_t at : {kAmount, kTax1, kTax2})
    if (std::llabs(i32(e, at)) > kLargestAmount) return false;
  return true;
}
inline bool entrywithinbounds(const uint8_t* e) { return entryvalueswithinbounds(e) && e[fuzzlayout::kCheckMark] <= 1; }

// Whether the year of a fiscal year's first month (`start` + 1) and of its
// last are ones the calendar dates, 1960 to 2100: a year that does not start
// in January begins in the calendar year before `year`.
inline bool dated(int64_t start, int64_t year) { return (start == 0 ? year : year - 1) >= 1960 && year <= 2100; }

inline int64_t clamped(int64_t v, int64_t low, int64_t high) { return v < low ? low : v > high ? high : v; }

// Whether the document record p must be taken by a reader that takes its
// version: a fiscal year the calendar dates, every used entry, remembered
// entry in use, mileage day, rate and saved check in use within what the
// writers keep, and months whose entries and mileage add up to figures that
// fit their 32-bit fields.  Every other field is for the repair to set
// right, never a reason to refuse.
inline Verdict recordverdict(const uint8_t* p) {
  using namespace fuzzlayout;
  const int64_t start = i32(p, kFiscalStart), year = i32(p, kFiscalYear);
  if (start < 0 || start > 11) return Verdict::Refused;
  if (!dated(start, year)) return Verdict::Refused;
  for (int64_t m = 1; m <= 12; ++m) {
    for (int64_t i = 0; i < 1000; ++i) {
      const uint8_t* e = p + entryat(m, i);
      if (i32(e, kType) != 0 && !entrywithinbounds(e)) return Verdict::Refused;
    }
    if (!tablesfit(monthtables(p, m))) return Verdict::Refused;
  }
  for (int64_t i = 0; i < clamped(i32(p, kNumRemembered), 0, 100); ++i)
    for (size_t at : {kAmount, kTax1, kTax2})
      if (std::llabs(i32(p, kRemembered + size_t(i) * kEntrySize + at)) > kLargestAmount) return Verdict::Refused;
  for (int64_t d = 0; d < 372; ++d)
    for (size_t k = 0; k < 3; ++k) {
      const int32_t v = i32(p, kMileage + size_t(d) * kDaySize + 4 * k);
      if (v < 0 || v > kLargestDistance) return Verdict::Refused;
    }
  for (size_t at : {kTax1Rate, kTax2Rate})
    if (!(f64(p, at) >= 0.0 && f64(p, at) <= 1.0)) return Verdict::Refused;  // NaN fails
  for (size_t k = 0; k < 36; ++k)
    if (!(f64(p, kRates + 8 * k) >= 0.0 && f64(p, kRates + 8 * k) <= 100.0)) return Verdict::Refused;
  if (i32(p, kUnit) != 0 && i32(p, kUnit) != 1) return Verdict::Refused;
  // A cost within a cent or two of what its field holds may round either way.
  Verdict costs = Verdict::Taken;
  constexpr double kMost = 2147483647.0;
  for (int64_t m = 1; m <= 12; ++m) {
    double total = 0;
    for (int k = 0; k < 3; ++k) {
      const double cost = monthcost(p, m, k);
      total += cost;
      if (cost > kMost + 2) return Verdict::Refused;
      if (cost > kMost - 2) costs = Verdict::Unsure;
    }
    if (total > kMost + 2) return Verdict::Refused;
    if (total > kMost - 2) costs = Verdict::Unsure;
  }
  for (int64_t i = 0; i < clamped(i32(p, kNumChecks), 0, 50); ++i)
    if (p[kChecks + size_t(i) * kCheckSize + kAddressLines] > 1) return Verdict::Refused;
  return costs;
}

// The record a reader that takes `bytes` as a whole record holds: their
// first 1,600,000, any missing ones 0 (one buffer for every run).
inline const uint8_t* asrecord(std::string_view bytes) {
  static std::string record;
  record.assign(bytes.substr(0, fuzzlayout::kRecord));
  record.resize(fuzzlayout::kRecord, '\0');
  return reinterpret_cast<const uint8_t*>(record.data());
}

// Whether a reader that takes a whole record of the current version must
// take `bytes` so taken.
inline Verdict documentverdict(std::string_view bytes) {
  const uint8_t* p = asrecord(bytes);
  return fuzzlayout::i32(p, fuzzlayout::kVersion) == 1000 ? recordverdict(p) : Verdict::Refused;
}

// Checks that a reader took a record when it must, and refused it when it
// must.
inline void takenasdue(bool taken, Verdict verdict) {
  if (verdict != Verdict::Unsure) check(taken == (verdict == Verdict::Taken));
}

// --- What an accepted record is -----------------------------------------------

// A text field of `width` bytes as the repair leaves it: one whose text, up
// to its fill, holds a control byte is stored again on one line (its fill
// 0); any other is left as it is, fill and all.
inline void mendtext(uint8_t* p, size_t width, char linebreak = ' ') {
  const std::string_view t = fuzzlayout::text(p, 0, width);
  if (!hascontrolbyte(t)) return;
  const std::string line = onelinebytes(t, linebreak);
  std::memcpy(p, line.data(), line.size());
  std::memset(p + line.size(), 0, width - line.size());
}
template <size_t N>
void mendtexts(uint8_t* p, const fuzzlayout::Texts (&fields)[N]) {
  for (const fuzzlayout::Texts& f : fields)
    for (int64_t k = 0; k < f.count; ++k) mendtext(p + f.offset + size_t(k) * f.width, f.width);
}

inline void clampi32(uint8_t* p, size_t at, int64_t low, int64_t high) {
  fuzzlayout::puti32(p, at, int32_t(clamped(fuzzlayout::i32(p, at), low, high)));
}
inline void zerooutside(uint8_t* p, size_t at, int64_t low, int64_t high) {
  const int32_t v = fuzzlayout::i32(p, at);
  if (v < low || v > high) fuzzlayout::puti32(p, at, 0);
}

// The tables month m must store: its entries' with the mileage costs in
// lines 102..104 and their sum in 105.
inline Tables storedtables(const uint8_t* p, int64_t m) {
  Tables r = monthtables(p, m);
  r.t[0][105] = 0;
  for (int k = 0; k < 3; ++k) {
    r.t[0][102 + k] = int64_t(monthcost(p, m, k));
    r.t[0][105] += r.t[0][102 + k];
  }
  return r;
}
inline constexpr size_t kTables[3] = {fuzzlayout::kTotals, fuzzlayout::kTax1Totals, fuzzlayout::kTax2Totals};
inline size_t tableat(int t, int64_t m, size_t slot) { return kTables[t] + 4 * (size_t(m - 1) * 108 + slot); }
inline size_t distanceat(size_t first, int k, int64_t m) { return first + 48 * size_t(k) + 4 * size_t(m - 1); }

// The stored figures of p set from its entries and mileage log: each
// month's three tables, its distances and those to date.
inline void setfigures(uint8_t* p) {
  using namespace fuzzlayout;
  int64_t todate[3] = {};
  for (int64_t m = 1; m <= 12; ++m) {
    const Tables r = storedtables(p, m);
    for (int k = 0; k < 3; ++k) {
      const int64_t distance = monthdistance(p, m, k);
      todate[k] += distance;
      puti32(p, distanceat(kMonthDistances, k, m), int32_t(distance));
      puti32(p, distanceat(kDistancesToDate, k, m), int32_t(todate[k]));
    }
    for (int t = 0; t < 3; ++t)
      for (size_t s = 0; s < 108; ++s) puti32(p, tableat(t, m, s), int32_t(r.t[t][s]));
  }
}

// Checks that `df`, which a reader accepted, is the record `given` with the
// repair's mends and nothing else: the one-line texts that hold a control
// byte stored again on one line; the counts held to their lists; a last
// saved month outside 0..12, an invoice background outside 0..2 and a day
// of the last backup the calendar does not count, none; a boolean byte
// other than 0 or 1, 0; the Locked Mode mark cleared; every colour held to
// 24 bits; the budgets to 0..999,999.99 and the backup count to 0 and
// above; an account percentage outside 0..100 (or not a number), 100; each
// month's used entries closed up to its first slots in their order (a slot
// moved away from left all 0); and the stored figures those its entries and
// mileage log make.
inline uint8_t* mendedrecord(std::string_view given) {
  using namespace fuzzlayout;
  static std::string want;
  want.assign(given.substr(0, kRecord));
  want.resize(kRecord, '\0');
  auto* p = reinterpret_cast<uint8_t*>(want.data());
  mendtexts(p, kDocumentTexts);
  for (int64_t i = 0; i < 12000; ++i)
    if (i32(p, kEntries + size_t(i) * kEntrySize + kType) != 0) mendtexts(p + kEntries + size_t(i) * kEntrySize, kEntryTexts);
  for (int64_t i = 0; i < clamped(i32(p, kNumRemembered), 0, 100); ++i)
    mendtexts(p + kRemembered + size_t(i) * kEntrySize, kEntryTexts);
  for (int64_t d = 0; d < 372; ++d) mendtexts(p + kMileage + size_t(d) * kDaySize, kMileageTexts);
  for (int64_t i = 0; i < 50; ++i) {
    mendtexts(p + kInvoices + size_t(i) * kInvoiceSize, kInvoiceTexts);
    mendtexts(p + kChecks + size_t(i) * kCheckSize, kCheckTexts);
  }
  clampi32(p, kNumRemembered, 0, 100);
  clampi32(p, kNumPayments, 0, 50);
  clampi32(p, kNumInvoices, 0, 50);
  clampi32(p, kNumChecks, 0, 50);
  zerooutside(p, kLastSavedMonth, 0, 12);
  zerooutside(p, kBackChoice, 0, 2);
  for (size_t at : kBooleans)
    if (p[at] > 1 || at == kLock) p[at] = 0;
  for (const Texts& c : kColours)
    for (int64_t k = 0; k < c.count; ++k) p[c.offset + 4 * size_t(k) + 3] = 0;
  for (size_t a = 0; a < 108; ++a) clampi32(p, kBudgets + 4 * a, 0, kLargestBudget);
  clampi32(p, kBackupCount, 0, 2147483647);
  zerooutside(p, kBackupDay, 0, lastdatedday());
  for (size_t a = 0; a < 108; ++a)
    if (!(f64(p, kPercentages + 8 * a) >= 0.0 && f64(p, kPercentages + 8 * a) <= 100.0))
      putf64(p, kPercentages + 8 * a, 100.0);
  for (int64_t m = 1; m <= 12; ++m) {
    int64_t to = 0;
    for (int64_t from = 0; from < 1000; ++from) {
      uint8_t* e = p + entryat(m, from);
      if (i32(e, kType) == 0) continue;
      if (from != to) {
        std::memcpy(p + entryat(m, to), e, kEntrySize);
        std::memset(e, 0, kEntrySize);
      }
      ++to;
    }
  }
  setfigures(p);
  return p;
}
inline void readasgiven(const vz::BigDataFork& df, std::string_view given) {
  checksame(df.cbytes(), mendedrecord(given), fuzzlayout::kRecord, "the record read");
}

// Every text of record p stored again as its field's set stores it, as a
// converter does with a record it took whole: the one-line texts of the
// document, of all its entries, remembered entries, mileage days, invoices
// and checks and the reserved text at its end on one line, the month notes
// with their line breaks as CR.  A text without a control byte is left as
// it is, fill and all.
inline constexpr fuzzlayout::Texts kReservedText{1514176, 85824, 1};
inline void cleanalltexts(uint8_t* p) {
  using namespace fuzzlayout;
  mendtexts(p, kDocumentTexts);
  mendtext(p + kReservedText.offset, kReservedText.width);
  for (int64_t i = 0; i < 12000; ++i) mendtexts(p + kEntries + size_t(i) * kEntrySize, kEntryTexts);
  for (int64_t i = 0; i < 100; ++i) mendtexts(p + kRemembered + size_t(i) * kEntrySize, kEntryTexts);
  for (int64_t d = 0; d < 372; ++d) mendtexts(p + kMileage + size_t(d) * kDaySize, kMileageTexts);
  for (int64_t i = 0; i < 50; ++i) {
    mendtexts(p + kInvoices + size_t(i) * kInvoiceSize, kInvoiceTexts);
    mendtexts(p + kChecks + size_t(i) * kCheckSize, kCheckTexts);
  }
  for (int64_t m = 0; m < 12; ++m) mendtext(p + kNotes + 4096 * size_t(m), 4096, '\r');
}

// --- What every accepted document holds ---------------------------------------

// The stored figures of record p (every month's tables, distances and
// distances to date) as its entries and mileage log make them: the record
// itself once they are set.
inline void figuresholds(const uint8_t* p) {
  static std::string figures;
  figures.assign(reinterpret_cast<const char*>(p), fuzzlayout::kRecord);
  setfigures(reinterpret_cast<uint8_t*>(figures.data()));
  checksame(p, reinterpret_cast<const uint8_t*>(figures.data()), fuzzlayout::kRecord, "the stored figures");
}
// The same for the tables and distances of month m alone.
inline void monthfiguresholds(const uint8_t* p, int64_t m) {
  const Tables r = storedtables(p, m);
  for (int t = 0; t < 3; ++t)
    for (size_t s = 0; s < 108; ++s) check(fuzzlayout::i32(p, tableat(t, m, s)) == r.t[t][s]);
  for (int k = 0; k < 3; ++k) check(fuzzlayout::i32(p, distanceat(fuzzlayout::kMonthDistances, k, m)) == monthdistance(p, m, k));
}

// The one-line texts of the fields at p: no byte below 0x20 and no 0x7F up
// to the fill (Mac Roman has no control character above).
template <size_t N>
void textsonelineat(const uint8_t* p, const fuzzlayout::Texts (&fields)[N]) {
  for (const fuzzlayout::Texts& f : fields)
    for (int64_t k = 0; k < f.count; ++k) check(!hascontrolbyte(fuzzlayout::text(p, f.offset + size_t(k) * f.width, f.width)));
}

// No used slot after an empty one in any month and every used entry within
// its bounds, every month's figures fitting their fields and stored as its
// entries and mileage log make them; the fiscal year's first month 0..11
// and a year the calendar dates; every mileage day, rate and the unit
// within their bounds; every count within its list, the last saved month
// 0..12, the invoice background 0..2, the boolean bytes 0 or 1 and the lock
// 0, the colours within 24 bits, the budgets, the backup count and day and
// the percentages within theirs, a saved check's address-lines byte 0 or 1;
// and the one-line texts (the document's own, those of the used and the
// remembered entries, of every mileage day and of all 50 invoice and check
// slots) on one line.  The month notes keep their line breaks.
inline void documentholds(const vz::BigDataFork& df) {
  using namespace fuzzlayout;
  const uint8_t* p = df.cbytes();
  for (int64_t m = 1; m <= 12; ++m) {
    bool empty = false;
    for (int64_t i = 0; i < 1000; ++i) {
      const uint8_t* e = p + entryat(m, i);
      const bool used = i32(e, kType) != 0;
      check(!(empty && used));
      empty = empty || !used;
      if (used) check(entrywithinbounds(e));
    }
  }
  check(recordverdict(p) != Verdict::Refused);
  figuresholds(p);

  check(i32(p, kNumRemembered) >= 0 && i32(p, kNumRemembered) <= 100);
  check(i32(p, kNumPayments) >= 0 && i32(p, kNumPayments) <= 50);
  check(i32(p, kNumInvoices) >= 0 && i32(p, kNumInvoices) <= 50);
  check(i32(p, kNumChecks) >= 0 && i32(p, kNumChecks) <= 50);
  check(i32(p, kLastSavedMonth) >= 0 && i32(p, kLastSavedMonth) <= 12);
  check(i32(p, kBackChoice) >= 0 && i32(p, kBackChoice) <= 2);
  for (size_t at : kBooleans) check(p[at] <= (at == kLock ? 0 : 1));
  for (const Texts& c : kColours)
    for (int64_t k = 0; k < c.count; ++k) check(p[c.offset + 4 * size_t(k) + 3] == 0);
  for (size_t a = 0; a < 108; ++a) {
    check(i32(p, kBudgets + 4 * a) >= 0 && i32(p, kBudgets + 4 * a) <= kLargestBudget);
    check(f64(p, kPercentages + 8 * a) >= 0.0 && f64(p, kPercentages + 8 * a) <= 100.0);
  }
  check(i32(p, kBackupCount) >= 0);
  check(i32(p, kBackupDay) >= 0 && i32(p, kBackupDay) <= lastdatedday());

  textsonelineat(p, kDocumentTexts);
  for (int64_t i = 0; i < 12000; ++i)
    if (i32(p, kEntries + size_t(i) * kEntrySize + kType) != 0) textsonelineat(p + kEntries + size_t(i) * kEntrySize, kEntryTexts);
  for (int64_t i = 0; i < i32(p, kNumRemembered); ++i) textsonelineat(p + kRemembered + size_t(i) * kEntrySize, kEntryTexts);
  for (int64_t d = 0; d < 372; ++d) textsonelineat(p + kMileage + size_t(d) * kDaySize, kMileageTexts);
  for (int64_t i = 0; i < 50; ++i) {
    textsonelineat(p + kInvoices + size_t(i) * kInvoiceSize, kInvoiceTexts);
    textsonelineat(p + kChecks + size_t(i) * kCheckSize, kCheckTexts);
  }
}

// --- The record's accessors against its bytes --------------------------------

template <class R>
struct TextField {
  std::string (R::*get)() const;
  size_t offset, width;
};
template <class R>
struct TextList {
  std::string (R::*get)(int64_t) const;
  size_t offset, width;
  int64_t count;
};

template <class R, size_t N>
void readasstored(const R& r, const TextField<R> (&fields)[N]) {
  for (const auto& f : fields) check((r.*f.get)() == fuzzlayout::text(r.cbytes(), f.offset, f.width));
}
template <class R, size_t N>
void readasstored(const R& r, const TextList<R> (&lists)[N]) {
  for (const auto& f : lists)
    for (int64_t k = 0; k < f.count; ++k)
      check((r.*f.get)(k) == fuzzlayout::text(r.cbytes(), f.offset + size_t(k) * f.width, f.width));
}

// Every text of df read through its accessor is the text its bytes hold,
// whole up to its fill or its field's end; and each used entry's numbers
// read through theirs are the numbers its bytes hold.
inline void textsreadasstored(const vz::BigDataFork& df) {
  using vz::BigDataFork, vz::ONEENTRY, vz::ONEMILEAGE, vz::OneInvoiceType, vz::OneCheckType;
  static const TextField<BigDataFork> kOwn[] = {
      {&BigDataFork::thetax1name, 25, 3},           {&BigDataFork::thetax2name, 28, 3},
      {&BigDataFork::compname, 37, 47},             {&BigDataFork::complogofilename, 1218498, 32},
      {&BigDataFork::compnameoninvoice, 1218530, 47}, {&BigDataFork::addressline1, 1218621, 47},
      {&BigDataFork::addressline2, 1218668, 47},    {&BigDataFork::addressline3, 1218715, 47},
      {&BigDataFork::telephoneline, 1218762, 47},   {&BigDataFork::emailline, 1218809, 47},
      {&BigDataFork::websiteline, 1218856, 47}};
  static const TextList<BigDataFork> kOwnLists[] = {{&BigDataFork::acctnames, 84, 21, 108},
                                                    {&BigDataFork::oldpaymenttypes, 17977, 10, 50},
                                                    {&BigDataFork::notes, 1464160, 4096, 12}};
  static const TextField<ONEENTRY> kEntry[] = {
      {&ONEENTRY::thecomment, 8, 50}, {&ONEENTRY::checknum, 58, 10}, {&ONEENTRY::itemexpansionstr1, 95, 5}};
  static const TextField<ONEMILEAGE> kMileageDay[] = {{&ONEMILEAGE::destination, 12, 50},
                                               {&ONEMILEAGE::mileageexpansionstr, 62, 30}};
  static const TextField<OneInvoiceType> kInvoice[] = {
      {&OneInvoiceType::invoicenumber, 16, 15},         {&OneInvoiceType::invoicedate, 31, 23},
      {&OneInvoiceType::customernumber, 54, 15},        {&OneInvoiceType::billto1, 69, 39},
      {&OneInvoiceType::billto2, 108, 39},              {&OneInvoiceType::billto3, 147, 39},
      {&OneInvoiceType::billto4, 186, 39},              {&OneInvoiceType::shipto1, 225, 39},
      {&OneInvoiceType::shipto2, 264, 39},              {&OneInvoiceType::shipto3, 303, 39},
      {&OneInvoiceType::shipto4, 342, 39},              {&OneInvoiceType::salesman, 381, 15},
      {&OneInvoiceType::shippedvia, 396, 15},           {&OneInvoiceType::terms, 411, 31},
      {&OneInvoiceType::totalline, 1664, 79},           {&OneInvoiceType::totallinetotal, 1743, 15},
      {&OneInvoiceType::p_docname, 1758, 31},           {&OneInvoiceType::p_datename, 1789, 31},
      {&OneInvoiceType::p_invoicenumbername, 1820, 31}, {&OneInvoiceType::p_customernumbername, 1851, 31},
      {&OneInvoiceType::p_billtoname, 1882, 31},        {&OneInvoiceType::p_shiptoname, 1913, 31},
      {&OneInvoiceType::p_salesmanname, 1944, 31},      {&OneInvoiceType::p_shippedvianame, 1975, 31},
      {&OneInvoiceType::p_termsname, 2006, 31},         {&OneInvoiceType::p_descriptionname, 2037, 31},
      {&OneInvoiceType::inv_expansion5, 2068, 932}};
  static const TextList<OneInvoiceType> kInvoiceLists[] = {{&OneInvoiceType::line, 442, 79, 13},
                                                           {&OneInvoiceType::linetotals, 1469, 15, 13}};
  static const TextField<OneCheckType> kCheck[] = {
      {&OneCheckType::date, 0, 23},           {&OneCheckType::payeeline, 23, 39},
      {&OneCheckType::addressline1, 63, 39},  {&OneCheckType::addressline2, 102, 39},
      {&OneCheckType::addressline3, 141, 39}, {&OneCheckType::addressline4, 180, 39},
      {&OneCheckType::memoline, 219, 39},     {&OneCheckType::amount, 258, 15},
      {&OneCheckType::check_expansion5, 290, 710}};

  readasstored(df, kOwn);
  readasstored(df, kOwnLists);
  for (int64_t i = 0; i < 12000; ++i) {
    const ONEENTRY e = df.stuff(i);
    const uint8_t* b = e.cbytes();
    if (fuzzlayout::i32(b, fuzzlayout::kType) == 0) continue;
    readasstored(e, kEntry);
    using namespace fuzzlayout;
    check(e.theday() == i32(b, kDay) && e.thetype() == i32(b, kType) && e.theaccount() == i32(b, kAccount));
    check(e.theamount() == i32(b, kAmount) && e.thetax1amount() == i32(b, kTax1) && e.thetax2amount() == i32(b, kTax2));
    check(e.thecheckmark() == (b[kCheckMark] == 1));
  }
  for (int64_t i = 0; i < 100; ++i) readasstored(df.oldentries(i), kEntry);
  for (int64_t d = 0; d < 372; ++d) readasstored(df.mileage(d), kMileageDay);
  for (int64_t i = 0; i < 50; ++i) {
    const OneInvoiceType invoice = df.invoices(i);
    readasstored(invoice, kInvoice);
    readasstored(invoice, kInvoiceLists);
    readasstored(df.checks(i), kCheck);
  }
}

}  // namespace fuzzcheck
