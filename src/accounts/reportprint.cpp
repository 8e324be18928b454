#include "accounts/reportprint.h"

#include <cmath>

namespace CXM {

int64_t drawreportpages(const PrintedReport& report,
                        const std::function<platform::Graphics&()>& nextpage) {
  platform::Graphics* g = nullptr;
  double h = 0, y = 0;
  int64_t pages = 0;
  auto newpage = [&] {
    g = &nextpage();
    ++pages;
    g->setFont(report.font);
    g->setTextSize(report.textsize);
    g->setBold(false);
    h = g->textHeight();
    y = std::trunc(report.topline * h);
    g->drawText(report.top, 50, y);
    y = std::trunc(y + 2 * h);
    g->drawText(report.heading, 50, y);
    y = std::trunc(y + h);
    g->drawText(report.underline, 50, y);
    y = std::trunc(y + h);
  };
  newpage();
  for (const auto& line : report.lines) {
    // A fresh page always takes its first line, so a short page still ends.
    if (!(g->height() > y + h)) newpage();
    g->drawText(line, 50, y);
    y = std::trunc(y + h);
  }
  return pages;
}

print::JobResult printreport(const PrintedReport& report) {
  const auto orientation = report.landscape ? platform::Orientation::Landscape : platform::Orientation::Portrait;
  return print::printjob(orientation, [&](platform::PrintJob& job) {
    bool first = true;
    drawreportpages(report, [&]() -> platform::Graphics& {
      if (!first) job.newPage();
      first = false;
      return job.page();
    });
  });
}

}  // namespace CXM
