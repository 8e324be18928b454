// The mileage listing of one fiscal month of mydf: its lines (shared with the
// printed pages) and the text file, fixed-width or tab-delimited.  Everything
// is read from the records and the totals stored in the document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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

// The whole listing, every line ended by LF: n + 8 lines for a month of n
// days fixed-width, n + 7 tab-delimited.
std::string mileagelistingtext(int64_t mode, int64_t month);

// "Mileage-March-2021.txt" for the fiscal month's calendar month and year.
std::string mileagelistingfilename(int64_t month);

// Asks for a file in a save dialog and writes the listing to it.  Cancel
// writes nothing; the open document's own file name (in any folder, any
// letter case) is refused with a beep; a file that cannot be written is told
// in a message.
void mileagesaveas(int64_t mode, int64_t month);

// Writes a text file through the safe write; true when written.  The open
// document's own name is refused with a beep; a failed write shows a message.
[[nodiscard]] bool savetextfileas(const std::string& path, std::string_view text);

inline constexpr const char* kTextFileNotWritten =
    "Error: The file could not be written. Please check that the folder exists and that you may "
    "write to it, then try again.";

}  // namespace CXM
