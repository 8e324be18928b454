// The fiscal calendar of a document and day numbers (the calendar of the
// open document: ledger/book.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace vz {
class BigDataFork;
}

namespace CXM {

// 1 for a leap year (Gregorian), else 0: the row of daytable.
int64_t isleap(int64_t year);
// The day's number within its calendar year (1 January = 1).
int64_t dayofyear(int64_t year, int64_t month, int64_t day);
// The first and last calendar years that day numbers count.
inline constexpr int64_t kFirstDatedYear = 1960;
inline constexpr int64_t kLastDatedYear = 2100;
// Day number counted from 1 January 1960 = 1; 0 for a year outside 1960..2100.
int64_t getjday(int64_t month, int64_t day, int64_t year);
// Today's local date, as numbers and as decimal texts without leading zeros.
void getnow(int64_t& month, int64_t& day, int64_t& year, std::string& monthtext,
            std::string& daytext, std::string& yeartext);
// Calendar month and year of fiscal month m of df (a fiscal start outside
// 0..11, which only a damaged record holds, counts as January).
void fiscalmonthinfo(const vz::BigDataFork& df, int64_t m, int64_t& calendarmonth,
                     int64_t& calendaryear);
// Fiscal month m of df by its calendar name and year ("March 2024"), as
// every message and report names a month.
std::string fiscalmonthname(const vz::BigDataFork& df, int64_t m);
// True when every month of df's fiscal year lies in a year that day numbers
// count: a fiscal year that does not start in January begins in the calendar
// year before its `fiscalyear`, which must be dated too.
bool fiscalyeardated(const vz::BigDataFork& df);
// A date as "March 5, 2021", with the month names of themonths (never the
// locale's); no month name for a month outside 1..12.
std::string longdatetext(const platform::DateTime& when);

// The program's name, wherever the user sees it.
inline constexpr const char* kProductName = "Vazoduzaz Ave";

}  // namespace CXM
