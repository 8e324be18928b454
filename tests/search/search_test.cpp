// The search run and the order of its rows.
#include <random>

#include "document/calendar.h"
#include "ledger/macroman_case.h"
#include "search/reportlines.h"

#include "search_fixture.h"

namespace {

using CXM::SearchCriteria;

// Criteria as the window's controls give them.
SearchCriteria C(int64_t type = 0, int64_t from = 1, int64_t to = 12, std::string account = "",
                 std::string text = "", bool taxonly = false, int64_t sort = 0) {
  // The values fill SearchCriteria by position, so they must keep the order of its members.
  // Without arguments this asks for both entry types, fiscal months 1 to 12, no account, text or
  // tax limit, sorted by date.
  return {type, from, to, std::move(account), std::move(text), taxonly, sort};
}

// Entries over three fiscal months whose slot order differs from the expected report order, so a
// search that merely copied the slots would fail. The expenses add up to 3000 + 500 + 80000 - 1000
// + 250 = 82750 against one income of 10000, the figures behind the expected totals.
class SearchRunTest : public SearchTest {
 protected:
  SearchRunTest() {
    // Fiscal month 1 (January 2021).
    put(1, 0, 10, 1, "GAS STATION", "VISA", 30, 3000, 150, 0);
    put(1, 1, 10, 2, "Invoice 7", "Chk#12", 68, 10000, 0, 125);
    // Stored last but dated first in its month. The word Gas stands in the payment type and not in
    // the comment, and a search for "gas" has to find it there.
    put(1, 2, 3, 1, "Paper", "Gas", 12, 500);
    // Fiscal month 2: a gap at slots 0..3 (a damaged or edited month).
    put(2, 4, 1, 1, "Rent Feb", "cash", 12, 80000);
    // Fiscal month 4.
    put(4, 0, 2, 1, "Refund", "Visa", 30, -1000, -50, 0);
    // Shares its day with the refund in slot 0, but account 7 comes before account 30, so the
    // report swaps the two. Its empty payment type also sorts first.
    put(4, 1, 2, 1, "Pens", "", 7, 250, 0, 0);
  }
};

// One search and what it must give. The sign of the total depends on the criteria: expenses alone
// add up to a positive sum, while a search over both types gives income minus expenses, so month 4
// totals -(250 - 1000) = 750.
struct Case {
  const char* name;
  SearchCriteria criteria;
  const char* found;  // comments in report order
  int64_t total;      // amount of the total row
};

TEST_F(SearchRunTest, EachCriterionAloneAndCombined) {
  // Ties in the sorted cases are settled by date. By account, Paper and Rent Feb share account 12;
  // by payment type, VISA and Visa count as equal, so GAS STATION from January precedes Refund
  // from April.
  const Case cases[] = {
      {"everything, by date", C(), "Paper,GAS STATION,Invoice 7,Rent Feb,Pens,Refund",
       10000 - (3000 + 500 + 80000 - 1000 + 250)},
      {"expenses only", C(1, 1, 12), "Paper,GAS STATION,Rent Feb,Pens,Refund", 82750},
      {"income only", C(2, 1, 12), "Invoice 7", 10000},
      {"one month", C(0, 4, 4), "Pens,Refund", -(250 - 1000)},
      {"account 07", C(0, 1, 12, "07"), "Pens", -250},
      {"account 52 is no account", C(0, 1, 12, "52"),
       "Paper,GAS STATION,Invoice 7,Rent Feb,Pens,Refund", 10000 - 82750},
      {"letters are no account", C(0, 1, 12, "ab"),
       "Paper,GAS STATION,Invoice 7,Rent Feb,Pens,Refund", 10000 - 82750},
      {"text in comment or payment type", C(0, 1, 12, "", "gas"), "Paper,GAS STATION", -3500},
      {"text in payment type only", C(0, 1, 12, "", "VISA"), "GAS STATION,Refund", -2000},
      {"tax only (tax 2 alone counts)", C(0, 1, 12, "", "", true), "GAS STATION,Invoice 7,Refund",
       10000 - 2000},
      {"combined: expenses, account 30, text, tax", C(1, 1, 4, "30", "visa", true),
       "GAS STATION,Refund", 2000},
      {"by account", C(0, 1, 12, "", "", false, 1), "Pens,Paper,Rent Feb,GAS STATION,Refund,Invoice 7",
       10000 - 82750},
      {"by payment type", C(0, 1, 12, "", "", false, 2),
       "Pens,Rent Feb,Invoice 7,Paper,GAS STATION,Refund", 10000 - 82750},
      {"nothing found", C(0, 1, 12, "", "zzz"), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto report = CXM::searchdocument(df, c.criteria);
    ASSERT_TRUE(report);
    EXPECT_EQ(comments(*report), c.found);
    // The total row sits behind the found rows even when nothing matched, so there is one row more
    // than numfound and back() is valid in the empty case too.
    ASSERT_EQ(report->repentries.size(), size_t(report->numfound + 1));
    const auto& total = report->repentries.back();
    EXPECT_EQ(total.theamount, c.total);
    EXPECT_EQ(total.theday, 0);
    EXPECT_EQ(total.thecomment, "");
  }
}

// The account field as Generate reads it: a text without a digit or a whole
// number that names no account searches every account without a word; a
// whole number that names one searches that account; a text with a digit
// that is no whole number is refused and nothing is searched.  Title line 3
// names the account only when one was searched.
TEST_F(SearchRunTest, TheAccountFieldAsGenerateReadsIt) {
  const std::string every = "Paper,GAS STATION,Invoice 7,Rent Feb,Pens,Refund";
  const std::string refused = "refused";
  const struct {
    const char* text;
    std::string found;  // comments in report order, or "refused"
    const char* account = "";  // the account in title line 3
  } cases[] = {
      {"", every, "(none)"},       {"  ", every, "(none)"},     {"\t", every, "(none)"},
      {"0", every, "(none)"},      {"-0", every, "(none)"},     {"51", every, "(none)"},
      {"52", every, "(none)"},     {"95", every, "(none)"},     {"107", every, "(none)"},
      {"-3", every, "(none)"},     {"-7", every, "(none)"},     {"ab", every, "(none)"},
      {"-", every, "(none)"},      {"99999999999999999999", every, "(none)"},
      {"7", "Pens", "007"},        {" 7 ", "Pens", "007"},      {"07", "Pens", "007"},
      {"+7", "Pens", "007"},       {"7.", "Pens", "007"},       {"7.0", "Pens", "007"},
      {"12", "Paper,Rent Feb", "012"}, {"68", "Invoice 7", "068"},
      {"4", "", "004"},  // an account without entries finds nothing
      {"4a", refused},   {"1-", refused},  {"a4", refused},  {"1.5", refused}, {".5", refused},
      {"1,0", refused},  {"1e1", refused}, {"7 7", refused}, {"--7", refused},
      {"\uff11\uff12", refused},  // full-width 12
      {"\u0663\u0660", refused},  // Arabic-Indic 30
      {"\u00bd", refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    SearchCriteria criteria = C(0, 1, 12, c.text);
    const CXM::SearchRun run = CXM::runsearch(df, criteria);
    if (c.found == refused) {
      EXPECT_EQ(run.refused, CXM::SearchRun::AccountField);
      EXPECT_EQ(run.message, "Account Number Error: \"" + std::string(c.text) +
                                 "\" is not the number of an account. Please enter an account number (1 to "
                                 "50, 54 to 63, 68 to 77 or 81 to 90), or leave the field empty to search "
                                 "every account.");
      EXPECT_TRUE(run.report.repentries.empty()) << "nothing is searched";
      continue;
    }
    EXPECT_EQ(run.refused, CXM::SearchRun::Nothing);
    EXPECT_EQ(run.message, "");
    EXPECT_EQ(comments(run.report), c.found);
    EXPECT_EQ(CXM::getreportstopline(run.report, 3, df, ""),
              std::string("Match Acct#: ") + c.account + ", Match Text: (none)");
  }
  // The month range is told first; the account field only once it holds.
  EXPECT_EQ(CXM::runsearch(df, C(0, 4, 2, "4a")).refused, CXM::SearchRun::MonthRange);
  EXPECT_EQ(CXM::runsearch(df, C(0, 4, 2, "4a")).message, CXM::kDateRangeErrorMessage);
}

TEST_F(SearchRunTest, TotalRowTaxColumnsAndRowFields) {
  const auto all = CXM::searchdocument(df, C());
  // Taxes take the sign of their entry's type, expenses counting against income. Tax 1 occurs on
  // two expenses, 150 and -50, which gives -100; tax 2 stands on the income alone and stays +125.
  EXPECT_EQ(all->repentries.back().thetax1amount, 0 - (150 - 50));
  EXPECT_EQ(all->repentries.back().thetax2amount, 125);
  const auto& gas = all->repentries[1];
  EXPECT_EQ(gas.checknum, "VISA");
  EXPECT_EQ(gas.themonth, 1);
  EXPECT_EQ(gas.theyear, 2021);
  EXPECT_EQ(gas.thejday, CXM::getjday(1, 10, 2021));
}

TEST_F(SearchRunTest, MonthRangeAfterItsEndIsRefused) {
  EXPECT_FALSE(CXM::searchdocument(df, C(0, 4, 2)));
  EXPECT_FALSE(CXM::searchdocument(df, C(0, 0, 12)));
  EXPECT_FALSE(CXM::searchdocument(df, C(0, 1, 13)));
}

TEST_F(SearchTest, TotalsBeyondThirtyTwoBits) {
  // One amount of 2,000,000,000 still fits a signed 32-bit field, whose limit is 2,147,483,647,
  // but three make 6,000,000,000. The totals therefore need 64 bits, for the amount and for the
  // tax.
  for (int64_t i = 0; i < 3; ++i) put(1, i, 1, 1, "big", "", 1, 2'000'000'000, 2'000'000'000);
  const auto expenses = CXM::searchdocument(df, C(1));
  EXPECT_EQ(expenses->repentries.back().theamount, 6'000'000'000);
  EXPECT_EQ(expenses->repentries.back().thetax1amount, 6'000'000'000);
  const auto all = CXM::searchdocument(df, C());
  EXPECT_EQ(all->repentries.back().theamount, -6'000'000'000);
}

TEST_F(SearchTest, FiscalYearFromJulyAndDamagedStartMonth) {
  // The start month counts from 0, so 6 is July. Fiscal month 1 of 2021 is then July 2020 and
  // fiscal month 7 is January 2021: the fiscal year is named after the calendar year it ends in.
  df.setfiscalstartmonth(6);
  put(1, 0, 5, 1, "July", "", 1, 100);
  put(7, 0, 5, 1, "January", "", 1, 100);
  auto r = CXM::perusesearch(df, "");
  ASSERT_EQ(r.numfound, 2);
  EXPECT_EQ(r.repentries[0].theyear, 2020);
  EXPECT_EQ(r.repentries[0].themonth, 7);
  EXPECT_EQ(r.repentries[1].theyear, 2021);
  EXPECT_EQ(CXM::fiscalmonthname(df, 1), "July 2020");
  // A start month no document holds counts as January instead of reaching
  // outside the month table.
  df.setfiscalstartmonth(77);
  r = CXM::perusesearch(df, "");
  // Row 0 is still the entry with the comment "July": it lies in fiscal month 1, which now means
  // January.
  EXPECT_EQ(r.repentries[0].themonth, 1);
  EXPECT_EQ(CXM::fiscalmonthname(df, 12), "December 2021");
}

// c12a and c12b tie on both date and account, so they must keep their slot order. "Gas" matches
// the payment types GAS and gas, found in different months.
TEST_F(SearchTest, ViewerSearchesDateThenAccountOverAllMonths) {
  put(3, 0, 9, 1, "c40", "x", 40, 1);
  put(3, 1, 9, 1, "c12a", "x", 12, 1);
  put(3, 2, 9, 2, "c12b", "GAS", 12, 1);
  put(1, 0, 9, 1, "early", "gas", 50, 1);
  EXPECT_EQ(comments(CXM::perusesearch(df, "")), "early,c12a,c12b,c40");
  EXPECT_EQ(comments(CXM::perusesearch(df, "Gas")), "early,c12b");
}

// The exchange sort the order must match: passes with a shrinking bound,
// exchanging neighbours when the later one must come first.
void exchangesort(std::vector<CXM::REPORTENTRY>& r, int64_t first, int64_t last, int64_t key) {
  // The comparisons are strict, so rows with equal keys are not exchanged and keep their order:
  // the sort is stable. An unknown key compares as false and moves nothing.
  auto before = [key](const CXM::REPORTENTRY& a, const CXM::REPORTENTRY& b) {  // a before b
    switch (key) {
      case 0: return a.thejday < b.thejday;
      case 1: return a.theaccount < b.theaccount;
      case 2: return CXM::macromanlower(b.checknum) > CXM::macromanlower(a.checknum);
      default: return false;
    }
  };
  // bound is the last index still open, inclusive. A pass carries the row that belongs last up to
  // bound, so the next pass can stop one earlier; a pass without an exchange ends the sort.
  int64_t bound = last;
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (int64_t i = first; i <= bound - 1; ++i)
      if (before(r[size_t(i + 1)], r[size_t(i)])) {
        std::swap(r[size_t(i)], r[size_t(i + 1)]);
        exchanged = true;
      }
    --bound;
  }
}

// Must agree with the comparison in exchangesort: rows share a key when neither comes before the
// other. Otherwise the stretches for the secondary sort would be cut in the wrong places.
bool samekey(const CXM::REPORTENTRY& a, const CXM::REPORTENTRY& b, int64_t key) {
  if (key == 0) return a.thejday == b.thejday;
  if (key == 1) return a.theaccount == b.theaccount;
  return CXM::macromanequalnocase(a.checknum, b.checknum);
}

// The original ordering: the primary sort, then each stretch of equal
// primary keys by the secondary key, the last stretch included.
void transcribedorder(std::vector<CXM::REPORTENTRY>& r, int64_t n, int64_t sorttype) {
  const int64_t primary[] = {0, 1, 2}, secondary[] = {1, 0, 0};
  const int64_t p = primary[sorttype], s = secondary[sorttype];
  exchangesort(r, 0, n - 1, p);
  int64_t start = 0, length = 1;
  for (int64_t j = 1; j < n; ++j) {
    if (samekey(r[size_t(j)], r[size_t(start)], p)) {
      ++length;
      // A stretch is otherwise sorted when a different key follows, and one that reaches the last
      // row has no follower. With keys 0,0,1,1,1 step j = 2 sorts rows 0 to 1, and j = 4 sorts
      // rows 2 to 4.
      if (j == n - 1) exchangesort(r, start, start + length - 1, s);
    } else {
      exchangesort(r, start, start + length - 1, s);
      start = j;
      length = 1;
    }
  }
}

TEST(ReportOrder, MatchesTheExchangeSortOnRowsRichInTies) {
  std::mt19937 random(7);
  // Few values, so ties are frequent. Some differ in letter case alone, and the last two differ in
  // a first byte outside ASCII, which brings in the Mac Roman comparison.
  const char* pays[] = {"", "VISA", "Visa", "cash", "Cash", "amex", "\x80pfel", "\x8Apfel"};
  for (int round = 0; round < 60; ++round) {
    const int64_t n = 1 + random() % 40;
    std::vector<CXM::REPORTENTRY> rows(size_t(n) + 1);
    for (int64_t i = 0; i < n; ++i) {
      auto& r = rows[size_t(i)];
      r.thejday = int32_t(random() % 4);
      r.theaccount = int32_t(random() % 3 + 1);
      r.checknum = pays[random() % 8];
      r.theday = int32_t(i + 1);  // tells the rows apart
    }
    rows[size_t(n)].theday = -1;  // the total row, never moved
    for (int64_t sorttype = 0; sorttype < 3; ++sorttype) {
      auto expected = rows, got = rows;
      transcribedorder(expected, n, sorttype);
      CXM::orderreport(got, n, sorttype);
      std::vector<int32_t> e, g;
      // Covers the total row as well, so moving it from the last place would show up as a
      // difference.
      for (size_t i = 0; i < rows.size(); ++i) {
        e.push_back(expected[i].theday);
        g.push_back(got[i].theday);
      }
      ASSERT_EQ(g, e) << "round " << round << ", sort type " << sorttype;
    }
  }
}

TEST(ReportOrder, OneKeyAndOtherKeys) {
  std::vector<CXM::REPORTENTRY> rows(4);
  const char* pays[] = {"cash", "Amex", "Cash", "amex"};
  for (size_t i = 0; i < 4; ++i) {
    rows[i].checknum = pays[i];
    rows[i].theday = int32_t(i);
  }
  auto same = rows;
  // Key 3 and sort type 5 name no order, so the rows must stay as they are. This function takes
  // inclusive indexes, 0 to 3, while orderreport takes the number of rows, 4.
  CXM::sortreportsfromtoby(same, 0, 3, 3);
  CXM::orderreport(same, 4, 5);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(same[i].theday, int32_t(i));
  // Without regard to case there are two pairs of equal rows. Each pair keeps its starting order:
  // rows 1 and 3, then rows 0 and 2.
  CXM::sortreportsfromtoby(rows, 0, 3, 2);
  EXPECT_EQ(rows[0].checknum, "Amex");
  EXPECT_EQ(rows[1].checknum, "amex");
  EXPECT_EQ(rows[2].checknum, "cash");
  EXPECT_EQ(rows[3].checknum, "Cash");
}

}  // namespace
