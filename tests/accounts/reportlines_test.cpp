/*
 * Pins the exact text of two reports, the Bottom Line Report and the Accounts Listing, from single
 * account lines up to whole files and printouts. The fixture gives account 4 an accented name and
 * a budget, and the tests then either fill a PeriodFigures by hand or post entries and let
 * accountsmonth work the figures out. The line functions take a last argument that is 0 for padded
 * columns and 1 for tabs. Expected values are in cents going in and in formatted money coming out,
 * so a changed column width shows up as a changed length or offset.
 */
#include <gtest/gtest.h>

#include "accounts/accountreports.h"
#include "accounts_fixture.h"
#include "document/textmoney.h"

namespace {

using namespace CXM;
using accountstests::AccountsTest;

class ReportLines : public AccountsTest {
 protected:
  // The base set-up must come first, since it prepares the document these names go into. Names are
  // stored through domyencoding and read back as UTF-8, so the accents test both directions. The
  // budget 25000 is in cents and prints as 250.00.
  void SetUp() override {
    AccountsTest::SetUp();
    CXM::mydf.setcompname(domyencoding("Zoë & Co"));
    CXM::mydf.setacctnames(4, domyencoding("Café Expenses"));
    CXM::mydf.setthebudget(4, 25000);
  }
};

TEST_F(ReportLines, BottomLineGoldenLines) {
  PeriodFigures f;
  // Account 51 is the base of account 4's percentage: 30000 of 120000 prints as 25.00%.
  f.totals[4] = 30000;
  f.totals[51] = 120000;
  f.tax1totals[4] = 1234;
  f.tax2totals[4] = -5;
  const std::string line4 = bottomlinegetaccountstring(f, 4, 0);
  EXPECT_EQ(line4,
            "004  Café Expenses        " "        " "        300.00" "  " "  25.00%" " " "         12.34"
            " " "         -0.05");
  // textlength counts characters, not bytes, as the é takes two bytes in UTF-8. The columns add up
  // as 26 + 8 + 14 + 2 + 8 + 1 + 14 + 1 + 14 = 88.
  EXPECT_EQ(textlength(line4), 88);
  EXPECT_EQ(bottomlinegetaccountstring(f, 4, 1), "004\tCafé Expenses\t300.00\t25.00%\t12.34\t-0.05");

  // A header slot: its number and stored name only, never the banner.
  CXM::mydf.setacctnames(0, "Expenses");
  EXPECT_EQ(bottomlinegetaccountstring(f, 0, 0), "000  Expenses             ");
  EXPECT_EQ(bottomlinegetaccountstring(f, 0, 1), "000\tExpenses\t");
  EXPECT_EQ(textlength(bottomlinegetaccountstring(f, 106, 0)), 26);

  // The percentage starts at column 50 (26 + 8 + 14 + 2) and is 8 wide. Account 51 is measured
  // against itself, while 65 prints dashes although 51 is not zero.
  EXPECT_EQ(bottomlinegetaccountstring(f, 51, 0).substr(50, 8), " 100.00%");
  EXPECT_EQ(bottomlinegetaccountstring(f, 65, 0).substr(50, 8), " -------");

  // A 15-character money text moves the rest of the line one place on.
  f.totals[4] = -12345678900;
  f.totals[51] = 0;
  const std::string wide = bottomlinegetaccountstring(f, 4, 0);
  EXPECT_EQ(textlength(wide), 89);
  // substr counts bytes, so the é moves the money column from character 34 to byte 35. The 25
  // bytes are 15 of money, 2 spaces and 8 of percentage, which is dashes because its base, account
  // 51, is now zero.
  EXPECT_EQ(wide.substr(35, 25), "-123,456,789.00   ------%") << wide;
}

TEST_F(ReportLines, AccountsGoldenLines) {
  post(1, {{1, 4, 10000, 100, 50}, {2, 5, 30000}});
  post(2, {{1, 4, 5000, 10, 0}});
  // Month 2 gives account 4 5000 cents of 5000, so 100.00%; to date it has 15000 of 45000, so
  // 33.33%. The taxes to date add both months: 100 + 10 and 50 + 0.
  const AccountsMonth am = accountsmonth(2);
  const std::string line4 = accountsgetaccountstring(am, 4, 0);
  // Right-aligns t in n columns. t must be ASCII and no longer than n, since the size is in bytes
  // and the subtraction is unsigned.
  auto r = [](std::string t, size_t n) { return std::string(n - t.size(), ' ') + t; };
  EXPECT_EQ(line4, "004  Café Expenses        " + std::string(4, ' ') + r("250.00", 12) +
                       std::string(4, ' ') + r("50.00", 14) + "  " + r("100.00%", 8) +
                       r("150.00", 16) + "  " + r("33.33%", 8) + "  " + r("0.10", 14) + "  " +
                       r("1.10", 16) + "  " + r("0.00", 14) + "  " + r("0.50", 16));
  EXPECT_EQ(textlength(line4), 164);
  EXPECT_EQ(accountsgetaccountstring(am, 4, 1),
            "004\tCafé Expenses\t250.00\t50.00\t100.00%\t150.00\t33.33%\t0.10\t1.10\t0.00\t0.50");

  const std::string sub = accountsgetaccountstring(am, 51, 0);
  // A subtotal has no budget, but its column (30 to 41) is still filled with spaces so that the
  // later columns stay in place.
  EXPECT_EQ(sub.substr(30, 12), std::string(12, ' '));
  EXPECT_EQ(textlength(sub), 164);
  EXPECT_EQ(textlength(accountsgetaccountstring(am, 93, 0)), 46);
  CXM::mydf.setthebudget(0, 0);
  EXPECT_EQ(accountsgetaccountstring(am, 0, 1), "000\t" + domydef(CXM::mydf.acctnames(0)) + "\t0.00\t");

  // Month 1 alone: month and to-date figures agree.
  const AccountsMonth first = accountsmonth(0);
  // A month outside 1 to 12 is moved to the nearest end: 0 becomes 1 here, and 13 becomes 12
  // below.
  EXPECT_EQ(first.month, 1);
  EXPECT_EQ(first.monthly.totals[4], first.todate.totals[4]);
  EXPECT_EQ(accountsmonth(13).month, 12);
}

TEST_F(ReportLines, TopLinesAndFileNamesFollowTheFiscalYear) {
  platform.clock.when = {2021, 3, 15, 9, 0, 0};
  // The start month counts from January as 0. Titles and file names of the bottom line carry the
  // year the fiscal year ends in, while a single month carries its own calendar year, so month 1
  // is July 2020 and month 12 June 2021.
  CXM::mydf.setfiscalstartmonth(6);  // July 2020 to June 2021
  EXPECT_EQ(getbottomlinetopline(0), "Full Year Report: Zoë & Co 2021, Date: 3/15/21");
  EXPECT_EQ(getbottomlinetopline(3), "Quarter #3 Report: Zoë & Co 2021, Date: 3/15/21");
  EXPECT_EQ(getaccountstopline(accountsmonth(1)),
            "Accounts Listing:  July 2020 - Zoë & Co 2021, Date: 3/15/21");
  CXM::mydf.setcompname("");
  EXPECT_EQ(getbottomlinetopline(1), "Quarter #1 Report:  2021, Date: 3/15/21");

  const char* names[] = {"FullYearReport-2021.txt", "FirstQuarterReport-2021.txt",
                         "SecondQuarterReport-2021.txt", "ThirdQuarterReport-2021.txt",
                         "FourthQuarterReport-2021.txt"};
  for (int q = 0; q <= 4; ++q) EXPECT_EQ(bottomlinefilename(q), names[q]);
  EXPECT_EQ(accountsfilename(accountsmonth(1)), "Accounts-July-2020.txt");
  EXPECT_EQ(accountsfilename(accountsmonth(12)), "Accounts-June-2021.txt");
}

TEST_F(ReportLines, FilesSkipOnlyUnnamedAccountsWhenAsked) {
  const PeriodFigures f = figuresthrough(12);
  CXM::ps.setskipunnamedaccounts(false);
  auto all = bottomlinefilelines(f, 0, 0);
  // Four head lines (title, blank, heading, underline) precede the 108 accounts. The tabbed form
  // leaves out the underline, hence 3.
  ASSERT_EQ(all.size(), 4u + 108u);
  EXPECT_EQ(all[1], "");
  EXPECT_EQ(all[2], kBottomLineHeading);
  EXPECT_EQ(all[3], kBottomLineUnderline);
  EXPECT_EQ(bottomlinefilelines(f, 0, 1).size(), 3u + 108u);
  EXPECT_EQ(bottomlinefilelines(f, 0, 1)[2], kBottomLineHeading);

  CXM::ps.setskipunnamedaccounts(true);
  auto named = bottomlinefilelines(f, 0, 0);
  std::vector<std::string> numbers;
  for (size_t i = 4; i < named.size(); ++i) numbers.push_back(named[i].substr(0, 3));
  // Up to 26 the position equals the account number, because no account before it is left out.
  EXPECT_EQ(numbers[26], "026");
  EXPECT_EQ(numbers[27], "051");  // 27..50 are unnamed; the subtotal stays
  // The default names: accounts 1..26, 54, 68..70 and 81; 49 accounts unnamed.
  EXPECT_EQ(named.size(), 4u + 59u);
  EXPECT_EQ(accountsfilelines(accountsmonth(1), 1).size(), 3u + 59u);
  auto printed = accountsprintout(accountsmonth(1));
  // A printout keeps its head apart from its lines, so just the 108 - 49 = 59 accounts are
  // counted.
  EXPECT_EQ(printed.lines.size(), 59u);
  EXPECT_FALSE(printed.landscape);
  EXPECT_TRUE(bottomlineprintout(f, 2).landscape);
}

}  // namespace
