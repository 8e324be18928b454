/*
 * Turns a finished search into text, one row at a time, either in fixed-width columns or as fields
 * parted by tabs. Found rows and the total row take separate paths through getreportstring, yet
 * both end their fixed-width line in layfigures, so the figures stand under each other.
 * reportcolumns runs that same row layout over a sample row to learn where the columns begin, and
 * so follows a change to it. reportfilelines puts title lines, heading and rows together in file
 * order. The report and the document are only read; the order of day and month comes from the
 * preferences in ps.
 */
#include "search/reportlines.h"


#include "document/columnline.h"
#include "document/cxm.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/textline.h"
#include "ledger/totals.h"

namespace CXM {
namespace {

// A whole number with at least `digits` digits, leading zeros filled in
// (the pattern "00" or "000"); a minus sign before them.
std::string zerofilled(int64_t n, size_t digits) {
  // Negating in unsigned arithmetic gives the right magnitude even for the lowest int64_t, which
  // has no positive counterpart.
  const uint64_t magnitude = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
  std::string out = std::to_string(magnitude);
  // The size test keeps the unsigned subtraction from wrapping, and a longer number stays whole.
  // The sign goes on last and is not counted: -5 with two digits gives "-05".
  if (out.size() < digits) out.insert(0, digits - out.size(), '0');
  if (n < 0) out.insert(0, 1, '-');
  return out;
}

std::string twodigits(int64_t n) { return zerofilled(n, 2); }
std::string threedigits(int64_t n) { return zerofilled(n, 3); }

std::string tabbed(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    // Tabs go between fields only, and an empty field still holds its place, so eight fields give
    // seven tabs.
    if (i) line += '\t';
    line += fields[i];
  }
  return line;
}

const char* reporttypetext(int64_t type) {
  static const char* kTexts[] = {"All Transactions", "Expense Only", "Income Only"};
  return type >= 0 && type <= 2 ? kTexts[type] : "";
}

const char* sorttypetext(int64_t type) {
  static const char* kTexts[] = {"Date", "Account#", "PaymentType"};
  return type >= 0 && type <= 2 ? kTexts[type] : "";
}

// The texts of one row of a report.
struct RowTexts {
  // Rows are filled by position and all eight members are strings, so the compiler cannot catch
  // two that are swapped; keep this order in step with the initializers in reportcolumns and
  // getreportstring.
  std::string date, comment, payment, account, name, amount, tax1, tax2;
};

// The three figures at a fixed-width line's end, each column noted where it
// begins.
void layfigures(ColumnLine& l, std::string_view amount, std::string_view tax1, std::string_view tax2) {
  l.column("AMOUNT").blanks(2).before(amount, 14);
  l.column("XXX:T1").blanks(2).before(tax1, 14);
  l.column("YYY:T2").blanks(2).before(tax2, 14);
}

// The fixed-width line of a row, the comment shrunk to 23 characters when
// `shrunk`; the headings are the report's, "XXX" and "YYY" standing for the
// tax names.
void layreportline(ColumnLine& l, const RowTexts& t, bool shrunk) {
  // The figures begin at 8 + 2 + 50 + 2 + 10 + 2 + 3 + 2 + 24 = 103, or at 76 with the comment at
  // 23. The date and the account are put without a width, so their texts must already have 8 and 3
  // characters. A changed width here also needs a change to the total row in getreportstring and
  // to the heading constants.
  l.column("DATE").put(t.date);
  l.column(shrunk ? "COMMENT(SHRUNKEN)" : "COMMENT/DESCRIPTION").blanks(2);
  if (shrunk) l.after(shrinkcommentto(padwithspacesafter(t.comment, 50), 23), 23);
  else l.after(t.comment, 50);
  l.column("PAYMENTTYPE").blanks(2).before(t.payment, 10);
  l.column("ACCOUNT#/TYPE/NAME").blanks(2).put(t.account).blanks(2).after(t.name, 24);
  layfigures(l, t.amount, t.tax1, t.tax2);
}

}  // namespace

std::string reportheading(const vz::BigDataFork& df, bool shrunk) {
  return embedtaxnames(df, shrunk ? kReportHeadingShrunk : kReportHeading);
}

platform::ListColumns reportcolumns(const vz::BigDataFork& df, bool shrunk) {
  ColumnLine line(true);
  // Only the date and the account need sample texts, as they alone take their width from the text;
  // the other fields are filled to a fixed width even when empty.
  layreportline(line, {"00/00/00", "", "", "000", "", "", "", ""}, shrunk);
  platform::ListColumns columns = line.columns();
  for (platform::ListColumn& c : columns) c.heading = taxcolumnheading(df, c.heading.c_str());
  return columns;
}

std::string getdatestr(int64_t month, int64_t day, int64_t year) {
  const std::string y = std::to_string(year);
  // Keeps the last two digits, 2024 giving "24"; the size test stops a one-digit year from
  // wrapping the offset. yy points into y, so y must outlive it.
  const std::string_view yy = std::string_view(y).substr(y.size() > 2 ? y.size() - 2 : 0);
  const std::string m = twodigits(month), d = twodigits(day);
  std::string out;
  out.reserve(8);
  // 7 March 2024 gives "03/07/24" under format 0 and "07/03/24" under any other.
  out += ps.reportdateformat() == 0 ? m : d;
  out += '/';
  out += ps.reportdateformat() == 0 ? d : m;
  out += '/';
  out += yy;
  return out;
}

std::string getreportstring(const SearchReport& report, int64_t row, int64_t form, bool shrunk,
                            const vz::BigDataFork& df, TotalRow total) {
  // The total row lies at index numfound inside repentries, so it passes this test.
  if (row < 0 || row >= int64_t(report.repentries.size())) return "";
  const REPORTENTRY& r = report.repentries[size_t(row)];
  const bool istotal = report.istotalrow(row);
  if (istotal && total == TotalRow::Empty) return "";
  // Gross adds both taxes to the amount column alone: 10000 with taxes 700 and 300 shows as 11000,
  // and the tax columns still show 700 and 300. The total row's sums are added the same way, so it
  // agrees with the rows above.
  const int64_t amount = df.showgross() == 1 ? r.theamount + r.thetax1amount + r.thetax2amount : r.theamount;
  // The stored texts on one line: a line break or tab that a document made
  // elsewhere holds would split the row or shift its columns.
  const std::string comment = oneline(domydef(r.thecomment));
  const std::string payment = oneline(domydef(r.checknum));

  if (form == kFixedWidth) {
    // One string, each column appended in place: the list of a full year
    // has 12,001 lines.
    ColumnLine line;
    if (istotal) {
      // The label's width plus one blank, 103 or 76, equals the width an entry row uses before its
      // figures.
      line.after(kReportTotalLabel, shrunk ? 75 : 102).blanks(1);
      layfigures(line, getfps(amount), getfps(r.thetax1amount), getfps(r.thetax2amount));
    } else {
      layreportline(line,
                    {getdatestr(r.themonth, r.theday, r.theyear), comment, payment, threedigits(r.theaccount),
                     gettypedaccountname(df, r.theaccount), getfps(amount), getfps(r.thetax1amount),
                     getfps(r.thetax2amount)},
                    shrunk);
    }
    return line.take();
  }
  if (istotal)
    return tabbed({" ", kReportTotalLabel, " ", " ", " ", getfps(amount), getfps(r.thetax1amount),
                   getfps(r.thetax2amount)});
  return tabbed({getdatestr(r.themonth, r.theday, r.theyear), comment, payment,
                 threedigits(r.theaccount), gettypedaccountname(df, r.theaccount),
                 getfps(amount), getfps(r.thetax1amount), getfps(r.thetax2amount)});
}

std::string getreportstopline(const SearchReport& report, int64_t line, const vz::BigDataFork& df,
                              std::string_view today) {
  const SearchCriteria& c = report.criteria;
  switch (line) {
    case 1:
      return "Custom Search Report: " + oneline(domydef(df.compname())) + " " +
             std::to_string(df.fiscalyear()) + ", Date: " + std::string(today);
    case 2:
      return std::string("Search Type: ") + reporttypetext(c.reporttype) +
             ", Date Range: " + fiscalmonthname(df, c.startperiod) + " - " +
             fiscalmonthname(df, c.endperiod) + ", Sort Type: " + sorttypetext(c.sorttype);
    case 3: {
      // The account searched, or "(none)" when every account was.
      const std::optional<int64_t> account = accountcriterion(c.accounttext);
      return "Match Acct#: " + (account ? threedigits(*account) : std::string("(none)")) +
             ", Match Text: " + (c.searchtext.empty() ? std::string("(none)") : c.searchtext);
    }
    default:
      return "";
  }
}

std::vector<std::string> reportfilelines(const SearchReport& report, int64_t form,
                                         const vz::BigDataFork& df, std::string_view today) {
  std::vector<std::string> lines;
  // The 6 are three title lines, an empty line, the heading and the dashes; the size of repentries
  // already counts the total row.
  lines.reserve(report.repentries.size() + 6);
  for (int64_t n = 1; n <= 3; ++n) lines.push_back(getreportstopline(report, n, df, today));
  lines.emplace_back();
  lines.push_back(reportheading(df, false));
  if (form == kFixedWidth) lines.emplace_back(kReportDashes);
  // The bound includes numfound itself, which is the total row.
  for (int64_t row = 0; row <= report.numfound; ++row)
    lines.push_back(getreportstring(report, row, form, false, df));
  return lines;
}

}  // namespace CXM
