// The mileage printouts: a month's listing drawn on landscape pages in
// "Courier" 11, and the print jobs of one month and of the twelve-page
// end-of-year report.  Drawing is done page by page on platform::Graphics;
// the print job (dialogs, orientation, pages) is handed in by the caller.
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
// page, asking `newpage` for every page after the first.
void drawmileagemonths(platform::Graphics& g, const std::vector<int64_t>& months,
                       const std::function<void()>& newpage);

// A print job as the printouts need it: page-setup dialog (Cancel: false,
// nothing printed), landscape forced whatever was chosen, print dialog
// (Cancel: false), then `draw` on the first page's graphics with a function
// that starts a new page; the job ends when `draw` returns.
using NewPage = std::function<void()>;
using DrawPages = std::function<void(platform::Graphics&, const NewPage&)>;
using LandscapePrintJob = std::function<bool(const DrawPages&)>;

// The page of one month (more when it does not fit).
void mileageprint(int64_t month, const LandscapePrintJob& job);

// After a Yes to its question, the twelve months in fiscal order.
void domileageprintout(const LandscapePrintJob& job);

inline constexpr const char* kMileageReportQuestion =
    "You are about to Print (or Preview as a PDF file) a 12-page (one per month) End-of-Year "
    "Mileage Report. Do you wish to continue?";

}  // namespace CXM
