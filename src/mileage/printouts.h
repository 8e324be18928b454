// The mileage printouts: a month's listing drawn on landscape pages in
// "Courier" 11, and the print jobs of one month and of the twelve-page
// end-of-year report.  Drawing is done page by page on platform::Graphics;
// the jobs run through print::printjob.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Graphics;
}

namespace CXM {

// One line of a printed page: its baseline y (x is always 50) and its text.
struct MileagePrintLine {
  double y = 0;
  std::string text;
  bool operator==(const MileagePrintLine&) const = default;
};
using MileagePrintPage = std::vector<MileagePrintLine>;

inline constexpr double kMileagePrintLeft = 50;
inline constexpr const char* kMileagePrintFont = "Courier";
inline constexpr double kMileagePrintSize = 11;

// The pages of fiscal month `month` for a line height `th` and a printable
// height `pageheight`: top line at trunc(3 th), header 2 th below, rule and
// rows th apart, every step truncated; a row is drawn while the page height
// is greater than its baseline + th; the totals stand 2 th and 3 th below the
// place of the next row.  A month whose rows do not all fit continues on new
// pages, each starting again with the top line, header and rule; its totals
// follow the last row (on a page of their own when they do not fit there).
std::vector<MileagePrintPage> mileagepagelayout(int64_t month, double th, double pageheight);

// Sets "Courier" 11 and draws the months in order, each from the top of a new
// page, asking `newpage` for every page after the first.  Where a line would
// run past the page's right edge at 11, every line but the top lines is
// drawn at the largest smaller size at which none does (print::fittextsize),
// and a top line too wide at that size is drawn smaller on its own.  No
// line is drawn larger than `largest`.  Returns the size of the rows.
double drawmileagemonths(platform::Graphics& g, const std::vector<int64_t>& months,
                         const std::function<void()>& newpage, double largest = kMileagePrintSize);

// The page of one month (more when it does not fit), printed landscape
// whatever the user chose, through the program's print job.
void mileageprint(int64_t month);

// After a Yes to its question, the twelve months in fiscal order, in one
// landscape print job.
void domileageprintout();

inline constexpr const char* kMileageReportQuestion =
    "You are about to Print (or Preview as a PDF file) an End-of-Year "
    "Mileage Report of all twelve months, each month starting on a page of its own. Do you wish to continue?";

}  // namespace CXM
