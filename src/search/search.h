// The transaction search: the entries of a document that pass the search
// window's criteria, in report order, and their total row.  The reports window
// searches the open document, the viewer the perused one; both call
// searchdocument with the document they read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/calendar.h"
#include "document/records.h"

namespace CXM {

// One row of a report: a found entry (its day, type, texts, account and
// amounts as stored, the check mark left out) with the calendar month, day
// number and calendar year of its date; or the total row, which is always the
// last row of a report.  The texts are the record's Mac Roman bytes.
struct REPORTENTRY {
  int32_t theday = 0;
  int32_t thetype = 0;
  std::string thecomment;  // at most 50 bytes
  std::string checknum;    // the payment type, at most 10 bytes
  int32_t theaccount = 0;
  // Entry rows hold the stored 32-bit amounts; the total row holds sums,
  // which may lie beyond 32 bits.
  int64_t theamount = 0;
  int64_t thetax1amount = 0;
  int64_t thetax2amount = 0;
  int32_t themonth = 0;
  int32_t thejday = 0;  // CXM::getjday: 1 for 1 January 1960, 0 outside 1960..2100
  int32_t theyear = 0;
};

// What the search window's controls held when Generate was pressed.
struct SearchCriteria {
  int64_t reporttype = 0;   // 0 all transactions, 1 expenses only, 2 income only
  int64_t startperiod = 1;  // first fiscal month
  int64_t endperiod = 12;   // last fiscal month
  std::string accounttext;  // the account field as typed
  std::string searchtext;   // the search text as typed (UTF-8)
  bool taxonly = false;     // only entries with a tax amount
  int64_t sorttype = 0;     // 0 Date, 1 Account, 2 PaymentType
};

// The result of one search: rows 0 .. numfound - 1 are the found entries in
// report order, row numfound the total row.
struct SearchReport {
  std::vector<REPORTENTRY> repentries;
  int64_t numfound = 0;
  SearchCriteria criteria;  // the criteria of the search, for the title lines
  bool istotalrow(int64_t row) const { return row == numfound; }
};

// The message of a search whose first month lies after its last.
inline constexpr const char* kDateRangeErrorMessage =
    "Date Range Error: Please ensure that the 'FROM' Month is less than or equal to the 'TO' Month.";

// The account number of the account field: the text read whole as a plain
// number (CXM::readamounttext), cut toward zero; 0, which names
// no account, when it holds no digit or is no plain number ("1-", "4a").
int64_t accountfieldvalue(std::string_view text);

// The account the field sets as the search's account criterion: its value
// when that names an account (1 to 50, 54 to 63, 68 to 77, 81 to 90); nothing
// when it names none ("", "0", "51", "52", "95", "-3"), and then every
// account is searched.  The search, its title line and the field's name
// label all read the field through this.
std::optional<int64_t> accountcriterion(std::string_view text);

// What the account field's text is refused with, or nothing.  A text
// without a digit (empty, blanks, letters) and a whole number ("7", " 07 ",
// "7.", "4.0", "52", "-3") are taken, whether or not they name an account; a
// text that holds a digit but is no whole number ("4a", "1-", "1.5", ".5",
// "1,0", a digit of another script) is refused rather than read by its
// first digits.
std::optional<std::string> accountfieldrefusal(std::string_view text);

// Searches fiscal months startperiod..endperiod of df.  Every slot whose type
// is set is visited.  An entry is found when it passes, in this order: the
// entry type (unless 0), the account (only when the field names an account),
// the text (in the comment, else in the payment type, letter case aside), the
// tax (a non-zero tax 1 or tax 2).  The found entries are ordered by the sort
// type; the total row sums their amounts, or for "All Transactions" gives the
// income accounts' sums less the expense accounts'.  Nothing when the first
// month lies after the last (or either lies outside 1..12).
std::optional<SearchReport> searchdocument(const vz::BigDataFork& df, const SearchCriteria& criteria);

// What Generate does with the criteria: the report, or the one message that
// refuses the search: the month range first, then the account field.
struct SearchRun {
  enum Refused { Nothing, MonthRange, AccountField };
  Refused refused = Nothing;
  std::string message;  // empty unless refused
  SearchReport report;  // empty when refused
};
SearchRun runsearch(const vz::BigDataFork& df, const SearchCriteria& criteria);

// The viewer's search: every fiscal month of df, every entry type, by text
// alone, ordered by date and then account.
SearchReport perusesearch(const vz::BigDataFork& df, std::string_view searchtext);

// Sort keys: 0 date (day number), 1 account, 2 payment type (lower-cased).
// Orders rows first..last of `rows` by one key; equal keys keep their order.
// Any other key, or an empty range, leaves the rows as they are.
void sortreportsfromtoby(std::vector<REPORTENTRY>& rows, int64_t first, int64_t last, int64_t key);

// Orders the first `count` rows by the sort type: Date (date, then account),
// Account (account, then date) or PaymentType (payment type, then date); rows
// equal in both keys keep their order.  Any other sort type changes nothing.
void orderreport(std::vector<REPORTENTRY>& rows, int64_t count, int64_t sorttype);


}  // namespace CXM
