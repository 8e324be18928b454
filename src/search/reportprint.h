// The printout of a search report, drawn page by page on the pages of a
// landscape print job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/records.h"
#include "platform/printing.h"
#include "print/printjob.h"
#include "search/search.h"

namespace CXM {

// What the printout shows: three title lines (page 1 only), the heading with
// its dashes (at the top of every page) and the full-width report lines.
struct ReportPrintout {
  std::vector<std::string> titlelines;
  std::string heading;
  std::string dashes;
  std::vector<std::string> lines;
};

ReportPrintout reportprintout(const SearchReport& report, const vz::BigDataFork& df,
                              std::string_view today);

// Draws the printout on the pages of `job` in `font` at `size` points, each
// line at x = 5: page 1 from the baseline y = 50, later pages from one text
// height.  A line that would not end above the page's height goes to the
// next page.  Every step down is cut to a whole number.  Returns the number
// of pages drawn.
int drawreportprintout(platform::PrintJob& job, const ReportPrintout& printout,
                       std::string_view font, double size);

// Prints the report in landscape through the program's print job, in the
// preferences' fixed-width font at the reports' print size.  `today` is
// today's date in the desktop's short form.
print::JobResult printreport(const SearchReport& report, const vz::BigDataFork& df,
                             std::string_view today);

}  // namespace CXM
