// The fixed tables: month names, default account names, days per month,
// default payment types and month colours, built once before the program
// starts and never changed; and the module's set-up at start-up.
#pragma once

#include <cstdint>
#include <string>

#include "document/checked_array.h"

namespace CXM {

using MonthNames = vz::CheckedArray<std::string, 13>;
using AccountNames = vz::CheckedArray<std::string, 108>;
using PaymentTypes = vz::CheckedArray<std::string, 21>;
using MonthColors = vz::CheckedArray<uint32_t, 12>;
using DayTable = vz::CheckedArray<vz::CheckedArray<int64_t, 13>, 2>;

extern const MonthNames themonths;              // calendar month names at 1..12 ("Oops" at 0)
extern const AccountNames acctnames;            // default account names by slot; "" unnamed
extern const PaymentTypes defaultpaymenttypes;  // the 21 default payment types
extern const MonthColors monthcolors;           // default month colours, fiscal month 1 at 0
extern const DayTable daytable;                 // days of calendar month 1..12: [leap][month]

// Shows the help window when the preferences ask for it.  Runs once at start-up, after the preferences are
// in memory.
void initmystuff();

}  // namespace CXM
