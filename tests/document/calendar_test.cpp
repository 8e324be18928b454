#include <gtest/gtest.h>

#include <climits>

#include "core_fixture.h"
#include "document/calendar.h"
#include "document/textmoney.h"

using namespace CXM;

class Calendar : public CoreTest {
 protected:
  void fiscal(int startmonth0, int year) {
    mydf.setfiscalstartmonth(startmonth0);
    mydf.setfiscalyear(year);
  }
};

TEST_F(Calendar, LeapYearsAndDayNumbers) {
  for (auto [y, leap] : {std::pair{1900, 0}, {1996, 1}, {2000, 1}, {2024, 1}, {2100, 0}, {2021, 0}})
    EXPECT_EQ(isleap(y), leap) << y;
  EXPECT_EQ(dayofyear(2021, 3, 1), 60);
  EXPECT_EQ(dayofyear(2020, 3, 1), 61);
  const struct {
    int m, d, y;
    int64_t jday;
  } cases[] = {
      {1, 1, 1960, 1},      {12, 31, 1960, 366},   {1, 1, 1961, 367},    {2, 29, 2000, 14670},
      {7, 1, 2020, 22098},  {3, 15, 2021, 22355},  {6, 30, 2021, 22462}, {12, 31, 2100, 51500},
      {12, 31, 1959, 0},    {1, 1, 2101, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(getjday(c.m, c.d, c.y), c.jday) << c.m << "/" << c.d << "/" << c.y;
}

TEST_F(Calendar, TodayFromTheClockWithoutLeadingZeros) {
  platform.clock.when = {2021, 3, 5, 9, 0, 0};
  int64_t m = 0, d = 0, y = 0;
  std::string mt, dt, yt;
  getnow(m, d, y, mt, dt, yt);
  EXPECT_EQ(std::tie(m, d, y), std::make_tuple(3, 5, 2021));
  EXPECT_EQ(std::tie(mt, dt, yt), std::make_tuple("3", "5", "2021"));
}

TEST_F(Calendar, LongDateWithTheProgramsMonthNames) {
  EXPECT_EQ(CXM::longdatetext({2021, 3, 5}), "March 5, 2021");
  EXPECT_EQ(CXM::longdatetext({2025, 12, 31, 0, 0, 0}), "December 31, 2025");
  EXPECT_EQ(CXM::longdatetext({2025, 13, 1}), " 1, 2025");  // a damaged month has no name
}

TEST_F(Calendar, JulyFiscalYear) {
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
  for (const auto& r : rows) {
    int64_t c = 0, y = 0;
    std::string name;
    getfiscalmonthinfo(r.month, c, y, name);
    EXPECT_EQ(std::tie(c, y, name), std::make_tuple(r.cmonth, r.cyear, std::string(r.name))) << r.month;
    EXPECT_EQ(getdstr(r.month), r.name);
    EXPECT_EQ(getnumdaysinperiod(r.month), r.days) << r.month;
  }
}

TEST_F(Calendar, DecemberAndJanuaryStarts) {
  fiscal(11, 2021);
  EXPECT_EQ(getdstr(1), "December 2020");
  EXPECT_EQ(getdstr(2), "January 2021");
  EXPECT_EQ(getdstr(12), "November 2021");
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
TEST_F(Calendar, FebruaryStart) {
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

// A fiscal year is dated when its first and last months lie in 1960..2100:
// one that does not start in January begins the calendar year before.
TEST_F(Calendar, FiscalYearsTheCalendarDates) {
  const struct {
    int startmonth0, year;
    bool dated;
  } cases[] = {
      {0, 1960, true},   {0, 2100, true},      {0, 1959, false},       {0, 2101, false},
      {6, 1961, true},   {6, 1960, false},     {11, 2100, true},       {11, 1961, true},
      {11, 1960, false}, {6, 76785725, false}, {0, -1827671403, false}, {6, INT32_MIN, false},
      {6, INT32_MAX, false},
      // A start month outside 0..11 (a damaged file) counts as January, as
      // everywhere in the calendar.
      {12, 1960, true},  {-5, 2101, false},
  };
  for (const auto& c : cases) {
    vz::BigDataFork df;
    df.setfiscalstartmonth(c.startmonth0);
    df.setfiscalyear(c.year);
    EXPECT_EQ(fiscalyeardated(df), c.dated) << c.startmonth0 << " " << c.year;
  }
}

TEST_F(Calendar, EntriesInPeriodCountEverySlot) {
  EXPECT_EQ(numentriesinperiod(3), 0);
  mydf.stuff(getstuffindex(3, 500)).setthetype(1);
  EXPECT_EQ(numentriesinperiod(3), 1);
  for (int64_t i = 0; i < 1000; ++i) mydf.stuff(getstuffindex(4, i)).setthetype(2);
  EXPECT_EQ(numentriesinperiod(4), 1000);
  EXPECT_EQ(numentriesinperiod(5), 0);
}

TEST_F(Calendar, WindowTitle) {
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
  docflag = 1;
  setwindowtitle();
  EXPECT_EQ(platform.monthly.title, "Oak Street Bakery  July 2020  (Bakery-2021.cx10)");
  mydf.setcompname(domyencoding("Café Zoë"));
  period = 7;
  setwindowtitle();
  EXPECT_EQ(platform.monthly.title, "Café Zoë  January 2021  (Bakery-2021.cx10)");
  EXPECT_EQ(platform.monthly.log.back(), "repaintIndicator");
}
