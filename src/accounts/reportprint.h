// The printouts of the account reports: a top line, the column heading and
// its underline at the head of every page, then one line per slot, drawn
// page by page on the Graphics of each page the print job hands out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "print/printjob.h"

namespace CXM {

struct PrintedReport {
  std::string what;          // its name in a message ("The accounts listing")
  bool landscape = false;
  std::string font;          // the fixed-width font
  double textsize = 12;
  double topline = 1;        // line heights from the page's top to the top line's baseline
  std::string top, heading, underline;
  std::vector<std::string> lines;
};

// Draws the report at x = 50: on each page the top line at trunc(topline *
// h), the heading two line heights lower, the underline one lower, then the
// lines one line height apart (h the font's line height, each y truncated).
// The whole report is drawn at textsize, or, when one of its texts would run
// past the page's right edge at that size, at the size print::fittextsize
// gives for the widest (the first page's width decides).
// A line goes on the page only while the page height is greater than its y
// plus h; otherwise `nextpage` gives a new page, which gets the head again.
// `nextpage` is called once for the first page too.  Returns the pages used.
int64_t drawreportpages(const PrintedReport& report,
                        const std::function<platform::Graphics&()>& nextpage);

// Prints the report through one print job: the page-setup dialog, the
// report's own orientation, the print dialog, then its pages.  Cancels are
// silent; a job that fails has told the user.
print::JobResult printreport(const PrintedReport& report);

}  // namespace CXM
