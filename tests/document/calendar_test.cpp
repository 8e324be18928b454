#include <gtest/gtest.h>

#include <climits>

#include "core_fixture.h"
#include "document/calendar.h"
#include "document/textmoney.h"

using namespace CXM;

using Calendar = CoreTest;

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
