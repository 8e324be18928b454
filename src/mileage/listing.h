// The mileage listing of one fiscal month of mydf: its lines (shared with the
// printed pages) and the text file, fixed-width or tab-delimited.  Everything
// is read from the records and the totals stored in the document.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ledger/savetextfile.h"

namespace CXM {

// Listing modes: 0 fixed-width, any other value tab-delimited.
inline constexpr int64_t kMileageFixedWidth = 0;
inline constexpr int64_t kMileageTabDelimited = 1;

// The header and (fixed-width only) the dash rule, 92 characters each.
inline constexpr const char* kMileageHeader =
    "Day   Destination, Comments, etc.                            Business   Charitable   Medical";
inline constexpr const char* kMileageRule =
    "---   --------------------------------------------------     --------   ----------   -------";

// "Mileage for: March 2021, <company>, Printed: <today's short date>".
std::string getmileagetopline(int64_t month);

// The line of one day (1..31) of a fiscal month: fixed-width, 92 characters
// for a destination of up to 50, or tab-delimited ending with a tab.
std::string mileagegetmileagestring(int64_t day, int64_t mode, int64_t month);

// The "Total Mileage This Month" and "Total Mileage To-Date" lines from the
// stored totals; the tab-delimited ones end without a tab.
std::pair<std::string, std::string> mileagetotallines(int64_t mode, int64_t month);

// The whole listing, line by line: n + 8 lines for a month of n days
// fixed-width, n + 7 tab-delimited.
std::vector<std::string> mileagelistinglines(int64_t mode, int64_t month);

// "Mileage-March-2021.txt" for the fiscal month's calendar month and year.
std::string mileagelistingfilename(int64_t month);

// Asks for a file in a save dialog and writes the listing to it through the
// one report file helper (savetextfile): UTF-8, each line ended by LF; the
// open document is never written over; a refusal or a failed write is told.
[[nodiscard]] TextFileResult mileagesaveas(int64_t mode, int64_t month);

}  // namespace CXM
