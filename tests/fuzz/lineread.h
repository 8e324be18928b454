// One line of a month import file read by hand, apart from the program's
// import: whether it must be taken, must be refused, or lies where a reading
// here cannot tell (a number at the edge of what a double holds), and the
// entry it must become.  The import targets compare the entry the program
// stored, byte by byte, with this one.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invariants.h"
#include "layout.h"
#include "plainamount.h"
#include "storedtext.h"

namespace fuzzcheck {

// The month the line goes into: its days, and the account names of the
// document (a record's bytes) to tell a named account.
struct MonthShown {
  int64_t days;
  const uint8_t* document;
  int64_t entries;  // already in the month
};

struct ExpectedEntry {
  Verdict verdict = Verdict::Unsure;
  int32_t day = 0, type = 0, account = 0;
  int64_t cents[3] = {};  // amount, tax #1, tax #2
  int64_t slack[3] = {};  // where the text has more decimals than cents
  std::string comment, payment;  // Mac Roman, as stored
};

// An account for entries, and whether it is an expense account.
inline bool entryaccount(int64_t a) { return (a >= 1 && a <= 50) || (a >= 54 && a <= 63) || (a >= 68 && a <= 77) || (a >= 81 && a <= 90); }
inline bool expenseaccount(int64_t a) { return (a >= 1 && a <= 50) || (a >= 54 && a <= 63); }

namespace detail {

// A field read whole, as the day and the account are: blanks around, a
// sign, digits, decimals that are cut.  Unsure where a double may round
// the decimals up to the next whole number.
struct Whole {
  Verdict verdict;
  int64_t value;
};
inline Whole wholefield(std::string_view field) {
  const PlainAmount a = readplainamount(field, false);
  if (a.form != PlainAmount::Amount) return {Verdict::Refused, 0};
  size_t lead = 0;
  while (lead < a.whole.size() && a.whole[lead] == '0') ++lead;
  const std::string digits = a.whole.substr(lead);
  if (digits.size() + a.decimals.size() > 14) return {Verdict::Unsure, 0};
  if (a.negative || digits.size() > 9) return {Verdict::Refused, 0};  // below 1, or no day or account
  int64_t v = 0;
  for (char d : digits) v = v * 10 + (d - '0');
  return {Verdict::Taken, v};
}

// A money field of at most `width` characters, within +-limit cents.
inline Verdict moneyfield(std::string_view field, size_t width, int64_t limit, int64_t& cents, int64_t& slack) {
  if (characters(field) > width) return Verdict::Refused;
  if (!importedcents(field, cents, slack)) return Verdict::Refused;
  if (std::llabs(cents) + slack <= limit) return Verdict::Taken;
  return std::llabs(cents) - slack > limit ? Verdict::Refused : Verdict::Unsure;
}

inline void worst(Verdict& v, Verdict part) {
  if (part == Verdict::Refused || (part == Verdict::Unsure && v == Verdict::Taken)) v = part;
}

}  // namespace detail

// The line as the import must take it into the month shown, a gross file's
// amount column holding the amount and both taxes.
inline ExpectedEntry readimportline(std::string_view line, bool gross, const MonthShown& month) {
  using detail::worst;
  constexpr int64_t kLargest = 99999999;
  ExpectedEntry e;
  e.verdict = Verdict::Taken;
  const std::vector<std::string_view> f = tabfields(line, 8);

  const detail::Whole day = detail::wholefield(f[0]);
  worst(e.verdict, day.verdict);
  if (day.verdict == Verdict::Taken && (day.value < 1 || day.value > 31)) e.verdict = Verdict::Refused;
  e.day = int32_t(day.value > month.days ? month.days : day.value);

  const std::optional<std::string> comment = storedoneline(f[1]), payment = storedoneline(f[2]);
  if (!comment || !payment || comment->size() > 50 || payment->size() > 10) e.verdict = Verdict::Refused;
  if (comment) e.comment = *comment;
  if (payment) e.payment = *payment;

  const detail::Whole account = detail::wholefield(f[3]);
  worst(e.verdict, account.verdict);
  if (account.verdict == Verdict::Taken) {
    // Entries go to named accounts only.
    if (!entryaccount(account.value) || month.document[fuzzlayout::kAcctNames + size_t(account.value) * 21] == 0)
      e.verdict = Verdict::Refused;
    e.account = int32_t(account.value);
    e.type = expenseaccount(account.value) ? 1 : 2;
  }

  // A gross amount may be the sum of three, and so one character wider.
  worst(e.verdict, detail::moneyfield(f[5], gross ? 13 : 12, gross ? 3 * kLargest : kLargest, e.cents[0], e.slack[0]));
  worst(e.verdict, detail::moneyfield(f[6], 12, kLargest, e.cents[1], e.slack[1]));
  worst(e.verdict, detail::moneyfield(f[7], 12, kLargest, e.cents[2], e.slack[2]));
  if (gross) {
    e.cents[0] -= e.cents[1] + e.cents[2];
    e.slack[0] += e.slack[1] + e.slack[2];
    if (e.verdict != Verdict::Refused && std::llabs(e.cents[0]) + e.slack[0] > kLargest)
      e.verdict = std::llabs(e.cents[0]) - e.slack[0] > kLargest ? Verdict::Refused : Verdict::Unsure;
  }
  if (month.entries >= 1000) e.verdict = Verdict::Refused;
  return e;
}

// What an entry of the month holds against what the line gives: the day,
// the type, the account, the amounts (within what rounding a text of more
// decimals may leave), and the texts byte for byte, their fill 0; the check
// mark and every reserved byte after it 0.
inline bool entryasread(const uint8_t* entry, const ExpectedEntry& e) {
  using namespace fuzzlayout;
  if (i32(entry, kDay) != e.day || i32(entry, kType) != e.type || i32(entry, kAccount) != e.account) return false;
  const size_t money[3] = {kAmount, kTax1, kTax2};
  for (int k = 0; k < 3; ++k)
    if (std::llabs(i32(entry, money[k]) - e.cents[k]) > e.slack[k]) return false;
  const auto field = [&](size_t at, size_t width, const std::string& want) {
    for (size_t i = 0; i < width; ++i)
      if (entry[at + i] != (i < want.size() ? uint8_t(want[i]) : 0)) return false;
    return true;
  };
  return field(kComment, 50, e.comment) && field(kPayment, 10, e.payment) &&
         field(kCheckMark, kEntrySize - kCheckMark, {});
}

}  // namespace fuzzcheck
