#include "search/reportprint.h"

#include <algorithm>
#include <cmath>

#include "document/cxm.h"
#include "document/textmoney.h"
#include "print/fitting.h"
#include "search/reportlines.h"

namespace CXM {

ReportPrintout reportprintout(const SearchReport& report, const vz::BigDataFork& df,
                              std::string_view today) {
  ReportPrintout p;
  for (int64_t n = 1; n <= 3; ++n) p.titlelines.push_back(getreportstopline(report, n, df, today));
  p.heading = reportheading(df, false);
  p.dashes = kReportDashes;
  for (int64_t row = 0; row <= report.numfound; ++row)
    p.lines.push_back(getreportstring(report, row, kFixedWidth, false, df));
  return p;
}

int drawreportprintout(platform::PrintJob& job, const ReportPrintout& printout,
                       std::string_view font, double size) {
  constexpr double x = 5;
  // One Graphics serves every page of the job: the font stays set.
  platform::Graphics& g = job.page();
  g.setFont(font);
  // One size for the whole printout, so its columns stay one under the
  // other: the stored size, or a smaller one when a line would run past the
  // page's right edge at it.
  std::vector<std::string> texts = printout.lines;
  texts.insert(texts.end(), printout.titlelines.begin(), printout.titlelines.end());
  texts.insert(texts.end(), {printout.heading, printout.dashes});
  print::fittextsize(g, size, texts, print::roomonpage(g, x, print::Anchor::Left));
  const double h = print::linestep(g);
  double y = 50;
  auto draw = [&](const std::string& text, int linesdown) {
    g.drawText(text, x, y);
    y = std::trunc(y + linesdown * h);
  };
  for (size_t i = 0; i < printout.titlelines.size(); ++i)
    draw(printout.titlelines[i], i + 1 == printout.titlelines.size() ? 2 : 1);
  draw(printout.heading, 1);
  draw(printout.dashes, 1);
  int pages = 1;
  // Once a fresh page has no room for a line under its heading, the lines
  // run on down it (past the sheet: such a paper is refused before anything
  // prints), never one a page.
  bool breaks = true;
  for (const std::string& line : printout.lines) {
    if (breaks && !(g.height() > y + h)) {
      job.newPage();
      ++pages;
      y = std::trunc(h);
      draw(printout.heading, 1);
      draw(printout.dashes, 1);
      breaks = g.height() > y + h;
    }
    draw(line, 1);
  }
  return pages;
}

print::JobResult printreport(const SearchReport& report, const vz::BigDataFork& df,
                             std::string_view today) {
  const ReportPrintout printout = reportprintout(report, df, today);
  const std::string font = domydef(ps.FixedWidthFontName());
  const double size = ps.reportslistprintsize();
  return print::printjob(platform::Orientation::Landscape, print::Listing{"The search report", size},
                         [&](platform::PrintJob& job, double largest) {
    drawreportprintout(job, printout, font, std::min(size, largest));
    return job.page().textSize();
  });
}

}  // namespace CXM
