// The open document's fiscal months: their calendar month and year, names,
// lengths and entry counts, and the main window's title.
#include <gtest/gtest.h>

#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "support/module_fixture.h"

using namespace CXM;

class FiscalMonths : public fixtures::ModuleTest {
 protected:
  // The start month counts from zero, so 6 is July, while the months passed to the calls under
  // test count from 1. The year is the calendar year the fiscal year ends in: fiscal(6, 2021) runs
  // from July 2020 to June 2021.
  void fiscal(int startmonth0, int year) {
    mydf.setfiscalstartmonth(startmonth0);
    mydf.setfiscalyear(year);
  }
};

TEST_F(FiscalMonths, JulyFiscalYear) {
  fiscal(6, 2021);
  const struct {
    int64_t month, cmonth, cyear;
    const char* name;
    int64_t days;
  } rows[] = {
      {1, 7, 2020, "July 2020", 31},     {2, 8, 2020, "August 2020", 31},
      {3, 9, 2020, "September 2020", 30}, {4, 10, 2020, "October 2020", 31},
      {5, 11, 2020, "November 2020", 30}, {6, 12, 2020, "December 2020", 31},
      {7, 1, 2021, "January 2021", 31},  {8, 2, 2021, "February 2021", 28},
      {9, 3, 2021, "March 2021", 31},    {10, 4, 2021, "April 2021", 30},
      {11, 5, 2021, "May 2021", 31},     {12, 6, 2021, "June 2021", 30},
  };
  // Month 7 wraps past December: (6 + 7 - 1) % 12 is 0, hence January, and the year moves on from
  // 2020 to 2021.
  for (const auto& r : rows) {
    int64_t c = 0, y = 0;
    std::string name;
    getfiscalmonthinfo(r.month, c, y, name);
    // The streamed month number tells which row failed, since the loop shares one assertion.
    EXPECT_EQ(std::tie(c, y, name), std::make_tuple(r.cmonth, r.cyear, std::string(r.name))) << r.month;
    EXPECT_EQ(getdstr(r.month), r.name);
    EXPECT_EQ(getnumdaysinperiod(r.month), r.days) << r.month;
  }
}

TEST_F(FiscalMonths, DecemberAndJanuaryStarts) {
  // With a December start only month 1 falls in the earlier year.
  fiscal(11, 2021);
  EXPECT_EQ(getdstr(1), "December 2020");
  EXPECT_EQ(getdstr(2), "January 2021");
  EXPECT_EQ(getdstr(12), "November 2021");
  // A January start has no wrap, so all twelve months keep the fiscal year itself.
  fiscal(0, 2024);
  EXPECT_EQ(getdstr(1), "January 2024");
  EXPECT_EQ(getdstr(12), "December 2024");
  EXPECT_EQ(getnumdaysinperiod(2), 29);
  EXPECT_TRUE(isdayvalid(2, 29));
  EXPECT_FALSE(isdayvalid(2, 30));
  EXPECT_FALSE(isdayvalid(2, 0));
  EXPECT_TRUE(isdayvalid(1, 31));
}


// A year that starts in February: its first month's length is that of the
// February it falls in, leap or not.
TEST_F(FiscalMonths, FebruaryStart) {
  fiscal(1, 2024);
  EXPECT_EQ(getdstr(1), "February 2023");
  EXPECT_EQ(getnumdaysinperiod(1), 28);
  EXPECT_TRUE(isdayvalid(1, 28));
  EXPECT_FALSE(isdayvalid(1, 29));
  EXPECT_EQ(getdstr(12), "January 2024");
  fiscal(1, 2025);
  EXPECT_EQ(getdstr(1), "February 2024");
  EXPECT_EQ(getnumdaysinperiod(1), 29);
  EXPECT_TRUE(isdayvalid(1, 29));
  EXPECT_FALSE(isdayvalid(1, 30));
}


TEST_F(FiscalMonths, EntriesInPeriodCountEverySlot) {
  EXPECT_EQ(numentriesinperiod(3), 0);
  // Slot 500 is set with slots 0 to 499 still empty, so a count that stopped at the first empty
  // slot would give 0.
  mydf.stuff(getstuffindex(3, 500)).setthetype(1);
  EXPECT_EQ(numentriesinperiod(3), 1);
  // Filling slots 0 to 999 checks both ends of the month's range, and month 5 staying at 0 shows
  // that nothing spills into the next one.
  for (int64_t i = 0; i < 1000; ++i) mydf.stuff(getstuffindex(4, i)).setthetype(2);
  EXPECT_EQ(numentriesinperiod(4), 1000);
  EXPECT_EQ(numentriesinperiod(5), 0);
}

TEST_F(FiscalMonths, WindowTitle) {
  setwindowtitle();
  EXPECT_EQ(platform.monthly.title, "Vazoduzaz Ave");
  EXPECT_EQ(platform.monthly.bannerRepaints, 1);
  EXPECT_EQ(platform.monthly.indicatorRepaints, 1);

  fiscal(6, 2021);
  mydf.setcompname(domyencoding("Oak Street Bakery"));
  docname = "Bakery-2021.cx10";
  period = 1;
  setwindowtitle();
  EXPECT_EQ(platform.monthly.title, "Vazoduzaz Ave");  // no document open yet
  // The title depends on this flag: the name, file and period set above have no effect until it is
  // nonzero.
  docflag = 1;
  setwindowtitle();
  EXPECT_EQ(platform.monthly.title, "Oak Street Bakery  July 2020  (Bakery-2021.cx10)");
  mydf.setcompname(domyencoding("Café Zoë"));
  period = 7;
  setwindowtitle();
  EXPECT_EQ(platform.monthly.title, "Café Zoë  January 2021  (Bakery-2021.cx10)");
  EXPECT_EQ(platform.monthly.log.back(), "repaintIndicator");
}
