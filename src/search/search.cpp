/*
 * Walks the month slots of a document, copies the entries that pass the criteria into a report,
 * sorts them and adds a total row. runsearch checks the criteria first and gives a message when
 * they are refused, while perusesearch goes straight to searchdocument with default criteria and a
 * text. Filtering and summing share one pass. The entries are counted and sorted before the total
 * row is pushed, because numfound serves both as their count and as the total row's index. Sorting
 * works on numeric keys made once per row, so no texts are compared while the rows are being
 * ordered.
 */
#include "search/search.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/numbers.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/macroman_case.h"
#include "ledger/totals.h"

namespace CXM {
namespace {

// The keys of rows first..last under one sort key, as numbers in key order:
// the day number, the account, or the rank of the lower-cased payment type
// among those of the rows.
std::vector<int64_t> keysof(const std::vector<REPORTENTRY>& rows, size_t first, size_t n, int64_t key) {
  std::vector<int64_t> keys(n);
  if (key == 0 || key == 1) {
    for (size_t i = 0; i < n; ++i) {
      const REPORTENTRY& r = rows[first + i];
      keys[i] = key == 0 ? r.thejday : r.theaccount;
    }
    return keys;
  }
  std::vector<std::string> lowered(n);
  for (size_t i = 0; i < n; ++i) lowered[i] = macromanlower(rows[first + i].checknum);
  std::map<std::string, int64_t> ranks;
  // The map first gathers the distinct texts in byte order, and the next loop numbers them.
  // "Visa", "cash", "visa" become the keys 1, 0, 1, so texts differing only in letter case tie; an
  // empty payment type comes first.
  for (const std::string& t : lowered) ranks.emplace(t, 0);
  int64_t rank = 0;
  for (auto& [text, r] : ranks) r = rank++;
  for (size_t i = 0; i < n; ++i) keys[i] = ranks[lowered[i]];
  return keys;
}

// Orders rows first..last by (primary, secondary) with one stable sort: rows
// equal in both keep their order.  A secondary of -1 compares nothing.
void stablesortby(std::vector<REPORTENTRY>& rows, int64_t first, int64_t last, int64_t primary,
                  int64_t secondary) {
  if (primary < 0 || primary > 2) return;
  if (first < 0) first = 0;
  // With both ends clamped and ranges of fewer than two rows gone, start and n below are valid and
  // n is at least 2.
  if (last >= int64_t(rows.size())) last = int64_t(rows.size()) - 1;
  if (last <= first) return;
  const size_t start = size_t(first), n = size_t(last - first + 1);
  const std::vector<int64_t> a = keysof(rows, start, n, primary);
  // Equal zeros for a missing secondary make that comparison tie, which leaves the decision to the
  // row's index.
  const std::vector<int64_t> b = secondary >= 0 ? keysof(rows, start, n, secondary) : std::vector<int64_t>(n, 0);
  struct Keyed {
    int64_t a, b;
    size_t index;  // the row's place before the sort: ties keep it
  };
  std::vector<Keyed> keyed(n);
  for (size_t i = 0; i < n; ++i) keyed[i] = {a[i], b[i], i};
  // std::sort alone may reorder equal elements; comparing the index last leaves no ties, so the
  // result is stable.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
    if (x.a != y.a) return x.a < y.a;
    if (x.b != y.b) return x.b < y.b;
    return x.index < y.index;
  });
  std::vector<REPORTENTRY> sorted;
  sorted.reserve(n);
  // index counts from the start of the range, hence the added start. Rows are moved out and back,
  // so their strings need no copying.
  for (const Keyed& k : keyed) sorted.push_back(std::move(rows[start + k.index]));
  std::move(sorted.begin(), sorted.end(), rows.begin() + first);
}

}  // namespace

int64_t accountfieldvalue(std::string_view text) {
  // Read whole: "1-" or "4a" names no account, rather than account 1 or 4.
  const double v = amountvalue(text).value_or(0.0);
  // Written as a negated range test so that NaN, which fails both comparisons, also gives 0. The
  // bound keeps the cast below within int64_t, where it would otherwise be undefined.
  if (!(v > -1e15 && v < 1e15)) return 0;
  return int64_t(v);  // cut toward zero
}

std::optional<int64_t> accountcriterion(std::string_view text) {
  const int64_t account = accountfieldvalue(text);
  if (!isaccount(account)) return std::nullopt;
  return account;
}

std::optional<std::string> accountfieldrefusal(std::string_view text) {
  const AmountReading read = readamounttext(text);
  if (read.form == AmountReading::NoDigit) return std::nullopt;
  // Only wholeness is tested here: 52 passes though it names no account, while 1.5 differs from
  // its truncated value 1 and is refused.
  if (read.form == AmountReading::Number && read.value == std::trunc(read.value)) return std::nullopt;
  return "Account Number Error: \"" + std::string(text) +
         "\" is not the number of an account. Please enter an account number (1 to 50, 54 to 63, "
         "68 to 77 or 81 to 90), or leave the field empty to search every account.";
}

void sortreportsfromtoby(std::vector<REPORTENTRY>& rows, int64_t first, int64_t last, int64_t key) {
  stablesortby(rows, first, last, key, -1);
}

void orderreport(std::vector<REPORTENTRY>& rows, int64_t count, int64_t sorttype) {
  // Each row holds the primary and secondary key for one sort type: type 1 sorts by account (1),
  // then by date (0).
  static constexpr int64_t kKeys[3][2] = {{0, 1}, {1, 0}, {2, 0}};
  if (sorttype < 0 || sorttype > 2 || count < 2) return;
  stablesortby(rows, 0, count - 1, kKeys[sorttype][0], kKeys[sorttype][1]);
}

std::optional<SearchReport> searchdocument(const vz::BigDataFork& df, const SearchCriteria& criteria) {
  const int64_t first = criteria.startperiod, last = criteria.endperiod;
  if (last < first || first < 1 || last > 12) return std::nullopt;

  // The stored texts are Mac Roman bytes, so the typed UTF-8 text is converted before it is
  // compared with them.
  const std::string text = domyencoding(criteria.searchtext);
  const std::optional<int64_t> account = accountcriterion(criteria.accounttext);
  const bool bytext = !text.empty();

  SearchReport report;
  report.criteria = criteria;
  // Room for every slot of the chosen months and the total row, so the pushes below never
  // reallocate.
  report.repentries.reserve(size_t((last - first + 1) * kMonthCapacity + 1));
  int64_t sums[3] = {0, 0, 0}, expense[3] = {0, 0, 0}, income[3] = {0, 0, 0};
  for (int64_t m = first; m <= last; ++m) {
    int64_t c = 0, y = 0;
    fiscalmonthinfo(df, m, c, y);
    // The month's day numbers: day d of it is day number base + d (the day
    // numbers of a year outside 1960..2100 are 0).
    const bool dated = y >= 1960 && y <= 2100;
    // January 1960 has base 0, so its first day gets number 1. Entries of an undated month all get
    // 0 and tie on the date key.
    const int64_t base = dated ? getjday(c, 0, y) : 0;
    for (int64_t i = 0; i < kMonthCapacity; ++i) {
      const vz::ONEENTRY e = df.stuff(getstuffindex(m, i));
      // Type 0 marks an empty slot; the loop goes on past it, so entries after a gap are still
      // found.
      if (e.thetype() == 0) continue;
      if (criteria.reporttype != 0 && e.thetype() != criteria.reporttype) continue;
      if (account && e.theaccount() != *account) continue;
      if (bytext && !macromancontainsnocase(e.thecomment(), text) &&
          !macromancontainsnocase(e.checknum(), text))
        continue;
      if (criteria.taxonly && e.thetax1amount() == 0 && e.thetax2amount() == 0) continue;

      REPORTENTRY r;
      r.theday = e.theday();
      r.thetype = e.thetype();
      r.thecomment = e.thecomment();
      r.checknum = e.checknum();
      r.theaccount = e.theaccount();
      r.theamount = e.theamount();
      r.thetax1amount = e.thetax1amount();
      r.thetax2amount = e.thetax2amount();
      r.themonth = int32_t(c);
      r.theyear = int32_t(y);
      r.thejday = dated ? int32_t(base + e.theday()) : 0;
      const int64_t amounts[3] = {r.theamount, r.thetax1amount, r.thetax2amount};
      for (int k = 0; k < 3; ++k) {
        // Income and expense go by the account's number, not by the entry's type. An entry whose
        // account is neither still counts in sums.
        sums[k] += amounts[k];
        if (isexpenseaccount(r.theaccount)) expense[k] += amounts[k];
        if (isincomeaccount(r.theaccount)) income[k] += amounts[k];
      }
      report.repentries.push_back(std::move(r));
    }
  }
  report.numfound = int64_t(report.repentries.size());
  orderreport(report.repentries, report.numfound, criteria.sorttype);

  REPORTENTRY total;
  const bool net = criteria.reporttype == 0;
  // With income 500 and expenses 200 the total is 300; a search for expenses only shows its plain
  // sum, 200, without a minus sign.
  total.theamount = net ? income[0] - expense[0] : sums[0];
  total.thetax1amount = net ? income[1] - expense[1] : sums[1];
  total.thetax2amount = net ? income[2] - expense[2] : sums[2];
  report.repentries.push_back(std::move(total));
  return report;
}

SearchRun runsearch(const vz::BigDataFork& df, const SearchCriteria& criteria) {
  const int64_t first = criteria.startperiod, last = criteria.endperiod;
  if (last < first || first < 1 || last > 12) return {SearchRun::MonthRange, kDateRangeErrorMessage, {}};
  if (std::optional<std::string> refusal = accountfieldrefusal(criteria.accounttext))
    return {SearchRun::AccountField, std::move(*refusal), {}};
  // Dereferencing needs a filled result, which the month test above ensures: it is the same test
  // that makes searchdocument return nothing. Change both together.
  return {SearchRun::Nothing, {}, std::move(*searchdocument(df, criteria))};
}

SearchReport perusesearch(const vz::BigDataFork& df, std::string_view searchtext) {
  SearchCriteria criteria;
  criteria.searchtext = std::string(searchtext);
  // The default criteria span months 1 to 12, so the result is always filled; an empty text finds
  // every entry.
  return *searchdocument(df, criteria);
}

}  // namespace CXM
