/*
 * Turns account figures into lines of text, and hands the same lines to the window's list, a text
 * file or a printout. Each report has one function that makes a slot's line; filelines, printout
 * and listrows call it slot by slot and add what their target needs. Amounts come from the
 * PeriodFigures or AccountsMonth the caller passes, but names, budgets, company and fiscal year
 * are read from mydf, and print settings from ps, at the time of the call. After a change to the
 * entries the caller therefore needs new figures, while a new name shows up by itself. The
 * fixed-width layouts also supply the column positions, so text and columns cannot drift apart.
 */
#include "accounts/accountreports.h"

#include <functional>
#include <utility>

#include "accounts/accountservices.h"
#include "document/calendar.h"
#include "document/columnline.h"
#include "document/cxm.h"
#include "document/filetypes.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/totals.h"
#include "platform/dateformat.h"

namespace CXM {
namespace {

// Stored texts on one line: a line break or tab that a document made
// elsewhere holds would break a report's line or shift its columns.
std::string slotname(int64_t slot) { return oneline(domydef(std::as_const(mydf).acctnames(slot))); }

std::string company() { return oneline(domydef(std::as_const(mydf).compname())); }

// An account: its line has every column of the reports.
constexpr int64_t kAnAccount = 1;

// Puts tabs between the fields and none after the last; a line that must end in a tab adds it
// itself.
std::string joined(std::initializer_list<std::string> fields) {
  std::string out;
  bool first = true;
  for (const auto& f : fields) {
    if (!first) out += '\t';
    out += f;
    first = false;
  }
  return out;
}

// Both modes share the heading text, and the underline goes only into the fixed-width file. The
// slots follow in rising order, with those that reportholdsslot rejects left out.
std::vector<std::string> filelines(std::string top, const char* heading, const char* underline,
                                   int64_t mode, const std::function<std::string(int64_t)>& line) {
  std::vector<std::string> out{std::move(top), "", heading};
  if (mode == 0) out.emplace_back(underline);
  for (int64_t s = 0; s < kAccountSlots; ++s)
    if (reportholdsslot(s)) out.push_back(line(s));
  return out;
}

std::string fixedfont() { return domydef(std::as_const(ps).FixedWidthFontName()); }

// A printout in the fixed-width font: its head, then the line of every slot
// the reports hold.
PrintedReport printout(const char* what, bool landscape, double textsize, double topline,
                       std::string top, const char* heading, const char* underline,
                       const std::function<std::string(int64_t)>& line) {
  // The lines are made here, before returning, so the callers' lambdas may capture their arguments
  // by reference.
  PrintedReport r;
  r.what = what;
  r.landscape = landscape;
  r.font = fixedfont();
  r.textsize = textsize;
  r.topline = topline;
  r.top = std::move(top);
  r.heading = heading;
  r.underline = underline;
  for (int64_t s = 0; s < kAccountSlots; ++s)
    if (reportholdsslot(s)) r.lines.push_back(line(s));
  return r;
}

// The rows of a window's list: the line of every slot, the section banners
// and blank rows in their places.
std::vector<std::string> listrows(const std::function<std::string(int64_t)>& line) {
  std::vector<std::string> rows;
  rows.reserve(kAccountSlots);
  // Unlike the files and printouts, the list keeps unnamed accounts whatever the preferences say,
  // so row s is slot s and a selected row can be used as a slot number.
  for (int64_t s = 0; s < kAccountSlots; ++s) {
    std::string text = line(s);
    getspecialaccountnamesforlist(s, text);
    rows.push_back(std::move(text));
  }
  return rows;
}

}  // namespace

// Both conditions must hold for a slot to be left out: the preference is on and the account has no
// name. Files and printouts share this test, so they hold the same slots.
bool reportholdsslot(int64_t slot) { return !(ps.skipunnamedaccounts() && isunnamedaccount(slot)); }

// ---- Bottom line ------------------------------------------------------------

std::string getbottomlinetopline(int64_t quarter) {
  static const char* const kTitles[] = {"Full Year Report: ", "Quarter #1 Report: ",
                                        "Quarter #2 Report: ", "Quarter #3 Report: ",
                                        "Quarter #4 Report: "};
  // The range test keeps the index inside the table; any other quarter gives a top line without a
  // title.
  const std::string title = quarter >= 0 && quarter <= 4 ? kTitles[quarter] : "";
  return title + company() + " " + std::to_string(mydf.fiscalyear()) + ", Date: " +
         platform::todayShortDate();
}

namespace {

// The fixed-width line of a bottom-line slot, each column noted where it
// begins: 88 characters with figures, 26 without.
void laybottomline(ColumnLine& l, const PeriodFigures& f, int64_t slot) {
  // The number takes 3 characters, the gap 2 and the name 21, which makes 26. The amount adds 22,
  // the percent 10 and the two taxes 15 each, for 88 in all. A changed width must be carried over
  // to the heading and underline constants.
  l.column("ACCOUNT#/NAME").put(slotnumbertext(slot)).blanks(2).after(slotname(slot), 21);
  if (!slothasfigures(slot)) return;
  l.column("TOTAL").blanks(8).before(getfps(f.totals[slot]), 14);
  l.column("PERCENT").blanks(2).put(percentofsubtotal(f.totals, slot, 8));
  l.column("TAX1").blanks(1).before(getfps(f.tax1totals[slot]), 14);
  l.column("TAX2").blanks(1).before(getfps(f.tax2totals[slot]), 14);
}

}  // namespace

std::string bottomlinegetaccountstring(const PeriodFigures& f, int64_t slot, int64_t mode) {
  if (mode == 0) {
    ColumnLine line;
    laybottomline(line, f, slot);
    return line.take();
  }
  // A slot without figures still ends in a tab after its name.
  if (!slothasfigures(slot)) return slotnumbertext(slot) + "\t" + slotname(slot) + "\t";
  // Width 0 leaves the percent unpadded, since tabs part the fields here.
  return joined({slotnumbertext(slot), slotname(slot), getfps(f.totals[slot]),
                 percentofsubtotal(f.totals, slot, 0), getfps(f.tax1totals[slot]),
                 getfps(f.tax2totals[slot])});
}

// The account's number and name make one column.
platform::ListColumns bottomlinecolumns() {
  // Lays out account 1 with all figures 0 just to note where the columns begin. An account reaches
  // every column, and its zero subtotal gives "------%" padded to the usual 8 characters, so
  // nothing is divided and the widths match a real line.
  ColumnLine line(true);
  laybottomline(line, PeriodFigures{}, kAnAccount);
  return line.columns();
}

std::string bottomlinefilename(int64_t quarter) {
  static const char* const kStems[] = {"FullYearReport-", "FirstQuarterReport-",
                                       "SecondQuarterReport-", "ThirdQuarterReport-",
                                       "FourthQuarterReport-"};
  // An unknown quarter gives an empty name and never reaches the table.
  if (quarter < 0 || quarter > 4) return "";
  int64_t month = 0, year = 0;
  std::string name;
  // The year comes from fiscal month 12 for each of the reports, so the file of the first quarter
  // carries the same year as that of the fourth.
  getfiscalmonthinfo(12, month, year, name);
  return kStems[quarter] + std::to_string(year) + ".txt";
}

std::vector<std::string> bottomlinefilelines(const PeriodFigures& f, int64_t quarter, int64_t mode) {
  return filelines(getbottomlinetopline(quarter), kBottomLineHeading, kBottomLineUnderline, mode,
                   [&](int64_t s) { return bottomlinegetaccountstring(f, s, mode); });
}

// Takes the mode before the quarter, while bottomlinefilelines takes the quarter first. Both are
// int64_t, so the compiler does not notice a swap.
TextFileResult bottomlinesaveas(const PeriodFigures& f, int64_t mode, int64_t quarter) {
  return savetextfile(
      {mode == 0 ? "Save the (text) Bottom Line Report as..."
                 : "Export the (tab-delimited) Bottom Line Report as...",
       "(Note: See Vazoduzaz Ave Help for info on the Bottom Line Report.)",
       bottomlinefilename(quarter), FileTypes1::Text},
      bottomlinefilelines(f, quarter, mode));
}

PrintedReport bottomlineprintout(const PeriodFigures& f, int64_t quarter) {
  // Printouts use the mode 0 line, whose columns line up only in a fixed-width font.
  return printout("The Bottom Line report", true, ps.bottomlineprintsize(), 3, getbottomlinetopline(quarter), kBottomLineHeading,
                  kBottomLineUnderline, [&](int64_t s) { return bottomlinegetaccountstring(f, s, 0); });
}

std::vector<std::string> bottomlinelistrows(const PeriodFigures& f) {
  return listrows([&](int64_t s) { return bottomlinegetaccountstring(f, s, 0); });
}

// ---- Accounts listing -------------------------------------------------------

AccountsMonth accountsmonth(int64_t month) {
  // Clamped once, so that the stored month and both sets of figures mean the same month: 15
  // becomes 12 in all three.
  if (month < 1) month = 1;
  if (month > 12) month = 12;
  return {month, figuresofmonth(month), figuresthrough(month)};
}

std::string getaccountstopline(const AccountsMonth& am) {
  return "Accounts Listing:  " + getdstr(am.month) + " - " + company() + " " +
         std::to_string(mydf.fiscalyear()) + ", Date: " + platform::todayShortDate();
}

namespace {

// The fixed-width line of an accounts slot, each column noted where it
// begins: 164 characters with figures, 46 without.  A heading that the
// drawn heading repeats ("PERCENT", "TODATE") says whose figure it is.
void layaccountsline(ColumnLine& l, const AccountsMonth& am, int64_t slot) {
  // The name part takes 26 characters, the budget 16 and the gap before the month's total 4, which
  // makes 46. The figures add 14, 10, 16, 10, 16, 18, 16 and 18, for 164.
  const auto& m = am.monthly;
  const auto& t = am.todate;
  const int64_t budget = std::as_const(mydf).thebudget(slot);
  l.column("ACCOUNT#/NAME").put(slotnumbertext(slot)).blanks(2).after(slotname(slot), 21);
  l.column("BUDGET").blanks(4);
  // Other slots get blanks of the same width, so the columns after the budget stay in place.
  if (isaccount(slot)) l.before(getfps(budget), 12);
  else l.blanks(12);
  // The column and its gap come before the test below, so a slot without figures still ends at 46
  // characters.
  l.column("MONTHTOTAL").blanks(4);
  if (!slothasfigures(slot)) return;
  l.before(getfps(m.totals[slot]), 14);
  l.column("MONTH PERCENT").blanks(2).put(percentofsubtotal(m.totals, slot, 8));
  l.column("AMOUNT TODATE").before(getfps(t.totals[slot]), 16);
  l.column("TODATE PERCENT").blanks(2).put(percentofsubtotal(t.totals, slot, 8));
  l.column("TAX1").blanks(2).before(getfps(m.tax1totals[slot]), 14);
  l.column("TAX 1 TODATE").blanks(2).before(getfps(t.tax1totals[slot]), 16);
  l.column("TAX2").blanks(2).before(getfps(m.tax2totals[slot]), 14);
  l.column("TAX 2 TODATE").blanks(2).before(getfps(t.tax2totals[slot]), 16);
}

}  // namespace

std::string accountsgetaccountstring(const AccountsMonth& am, int64_t slot, int64_t mode) {
  if (mode == 0) {
    ColumnLine line;
    layaccountsline(line, am, slot);
    return line.take();
  }
  const auto& m = am.monthly;
  const auto& t = am.todate;
  const int64_t budget = std::as_const(mydf).thebudget(slot);
  // The budget is written here for every slot, whereas the fixed-width line shows it for accounts
  // alone. The line ends in a tab.
  if (!slothasfigures(slot)) return joined({slotnumbertext(slot), slotname(slot), getfps(budget)}) + "\t";
  // Eleven fields in the order of the fixed-width columns, which one heading names for both modes.
  // A field added to one variant belongs in the other and in the heading as well.
  return joined({slotnumbertext(slot), slotname(slot), getfps(budget), getfps(m.totals[slot]),
                 percentofsubtotal(m.totals, slot, 0), getfps(t.totals[slot]),
                 percentofsubtotal(t.totals, slot, 0), getfps(m.tax1totals[slot]),
                 getfps(t.tax1totals[slot]), getfps(m.tax2totals[slot]),
                 getfps(t.tax2totals[slot])});
}

platform::ListColumns accountscolumns() {
  // Works as bottomlinecolumns does, with an empty month: the positions depend on the layout, not
  // on the figures.
  ColumnLine line(true);
  layaccountsline(line, AccountsMonth{}, kAnAccount);
  return line.columns();
}

std::string accountsfilename(const AccountsMonth& am) {
  int64_t month = 0, year = 0;
  std::string name;
  // am.month counts fiscal months, so it is turned into a calendar month before themonths is
  // indexed. The name handed back is not used.
  getfiscalmonthinfo(am.month, month, year, name);
  return "Accounts-" + themonths[month] + "-" + std::to_string(year) + ".txt";
}

std::vector<std::string> accountsfilelines(const AccountsMonth& am, int64_t mode) {
  return filelines(getaccountstopline(am), kAccountsHeading, kAccountsUnderline, mode,
                   [&](int64_t s) { return accountsgetaccountstring(am, s, mode); });
}

TextFileResult accountssaveas(const AccountsMonth& am, int64_t mode) {
  // The mode picks both the dialog's wording and the form of the lines, so the two agree. The
  // suggested file name is the same in either mode.
  return savetextfile({mode == 0 ? "Save the (text) Accounts Listing as..."
                                 : "Export the (tab-delimited) Accounts Listing as...",
                       "(Note: See Vazoduzaz Ave Help for info on the Accounts Dialog.)",
                       accountsfilename(am), FileTypes1::Text},
                      accountsfilelines(am, mode));
}

PrintedReport accountsprintout(const AccountsMonth& am) {
  // The month's heading and underline must be the pair that fits the mode 0 line, as the lines are
  // printed beneath them.
  return printout("The accounts listing", false, ps.accountslistprintsize(), 1, getaccountstopline(am), kAccountsHeading,
                  kAccountsUnderline, [&](int64_t s) { return accountsgetaccountstring(am, s, 0); });
}

std::vector<std::string> accountslistrows(const AccountsMonth& am) {
  // Mode 0 again, so the rows fit the positions that accountscolumns reports.
  return listrows([&](int64_t s) { return accountsgetaccountstring(am, s, 0); });
}

}  // namespace CXM
