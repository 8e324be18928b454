#include "search/reportprint.h"

#include <cmath>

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

int drawreportprintout(platform::Graphics& page, double pageheight, const ReportPrintout& printout,
                       std::string_view font, double size,
                       const std::function<platform::Graphics&()>& nextpage) {
  constexpr double x = 5;
  platform::Graphics* g = &page;
  auto style = [&] {
    g->setFont(font);
    g->setTextSize(size);
  };
  double y = 50;
  auto draw = [&](const std::string& text, int linesdown) {
    g->drawText(text, x, y);
    y = std::trunc(y + linesdown * g->textHeight());
  };
  style();
  for (size_t i = 0; i < printout.titlelines.size(); ++i)
    draw(printout.titlelines[i], i + 1 == printout.titlelines.size() ? 2 : 1);
  draw(printout.heading, 1);
  draw(printout.dashes, 1);
  int pages = 1;
  for (const std::string& line : printout.lines) {
    if (!(pageheight > y + g->textHeight())) {
      g = &nextpage();
      ++pages;
      style();
      y = std::trunc(g->textHeight());
      draw(printout.heading, 1);
      draw(printout.dashes, 1);
    }
    draw(line, 1);
  }
  return pages;
}

}  // namespace CXM
