/*
 * Turns dates into running day numbers and maps a document's fiscal months onto calendar months
 * and years. fiscalmonthinfo does the mapping for both fiscalyeardated and fiscalmonthname, while
 * getjday builds on dayofyear, which picks its table row through isleap.
 */
#include "document/calendar.h"

#include "document/cxm.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "platform/platform.h"
#include "platform/views.h"

namespace CXM {

int64_t isleap(int64_t year) {
  return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 1 : 0;
}

// Adds the lengths of the months before `month` to the day, with table columns counted from 1: 5
// March 2024 gives 5 + 31 + 29 = 65.
int64_t dayofyear(int64_t year, int64_t month, int64_t day) {
  const int64_t row = isleap(year);
  for (int64_t k = 1; k < month; ++k) day += daytable[row][k];
  return day;
}

int64_t getjday(int64_t month, int64_t day, int64_t year) {
  if (year < kFirstDatedYear || year > kLastDatedYear) return 0;
  int64_t n = 0;
  // Whole years come first: 1 January 1961 gives 366 + 1 = 367.
  for (int64_t k = kFirstDatedYear; k < year; ++k) n += 365 + isleap(k);
  return n + dayofyear(year, month, day);
}

void getnow(int64_t& month, int64_t& day, int64_t& year, std::string& monthtext, std::string& daytext,
            std::string& yeartext) {
  const platform::DateTime now = platform::clock().now();
  month = now.month;
  day = now.day;
  year = now.year;
  monthtext = std::to_string(month);
  daytext = std::to_string(day);
  yeartext = std::to_string(year);
}

// With a stored start of 6 and fiscal year 2024, s is 7: month 1 is July 2023, and month 7 wraps
// from 13 to January 2024. One wrap is enough for m in 1..12.
void fiscalmonthinfo(const vz::BigDataFork& df, int64_t m, int64_t& calendarmonth,
                     int64_t& calendaryear) {
  int64_t start = df.fiscalstartmonth();
  if (start < 0 || start > 11) start = 0;
  const int64_t s = start + 1;
  int64_t c = s + m - 1;
  if (c > 12) c -= 12;
  int64_t y = df.fiscalyear();
  if (s != 1 && m <= 13 - s) y -= 1;
  calendarmonth = c;
  calendaryear = y;
}

bool fiscalyeardated(const vz::BigDataFork& df) {
  int64_t month = 0, first = 0, last = 0;
  fiscalmonthinfo(df, 1, month, first);
  fiscalmonthinfo(df, 12, month, last);
  return first >= kFirstDatedYear && last <= kLastDatedYear;
}


std::string longdatetext(const platform::DateTime& when) {
  const std::string month = when.month >= 1 && when.month <= 12 ? themonths[when.month] : "";
  return month + " " + std::to_string(when.day) + ", " + std::to_string(when.year);
}

std::string fiscalmonthname(const vz::BigDataFork& df, int64_t m) {
  int64_t c = 0, y = 0;
  fiscalmonthinfo(df, m, c, y);
  if (c < 1 || c > 12) return std::to_string(y);
  return themonths[c] + " " + std::to_string(y);
}

}  // namespace CXM
