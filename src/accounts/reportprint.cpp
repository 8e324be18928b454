#include "accounts/reportprint.h"

#include <algorithm>
#include <cmath>

#include "print/fitting.h"

namespace CXM {
namespace {

constexpr double kLeft = 50;

}  // namespace

int64_t drawreportpages(const PrintedReport& report,
                        const std::function<platform::Graphics&()>& nextpage) {
  platform::Graphics* g = nullptr;
  double h = 0, y = 0, size = 0;
  int64_t pages = 0;
  auto newpage = [&] {
    g = &nextpage();
    ++pages;
    g->setFont(report.font);
    // One size for the whole printout, so its columns stay one under the
    // other: the stored size, or a smaller one when a line would run past
    // the page's right edge at it.
    if (pages == 1) {
      std::vector<std::string> texts = report.lines;
      texts.insert(texts.end(), {report.top, report.heading, report.underline});
      size = print::fittextsize(*g, report.textsize, texts,
                                print::roomonpage(*g, kLeft, print::Anchor::Left));
    }
    g->setTextSize(size);
    g->setBold(false);
    h = print::linestep(*g);
    y = std::trunc(report.topline * h);
    g->drawText(report.top, kLeft, y);
    y = std::trunc(y + 2 * h);
    g->drawText(report.heading, kLeft, y);
    y = std::trunc(y + h);
    g->drawText(report.underline, kLeft, y);
    y = std::trunc(y + h);
  };
  newpage();
  // Once a fresh page has no room for a line under its head, the lines run
  // on down it (past the sheet: such a paper is refused before anything
  // prints), never one a page.
  bool breaks = true;
  for (const auto& line : report.lines) {
    if (breaks && !(g->height() > y + h)) {
      newpage();
      breaks = g->height() > y + h;
    }
    g->drawText(line, kLeft, y);
    y = std::trunc(y + h);
  }
  return pages;
}

print::JobResult printreport(const PrintedReport& report) {
  const auto orientation = report.landscape ? platform::Orientation::Landscape : platform::Orientation::Portrait;
  return print::printjob(orientation, print::Listing{report.what, report.textsize},
                         [&](platform::PrintJob& job, double largest) {
    PrintedReport within = report;
    within.textsize = std::min(report.textsize, largest);
    bool first = true;
    drawreportpages(within, [&]() -> platform::Graphics& {
      if (!first) job.newPage();
      first = false;
      return job.page();
    });
    return job.page().textSize();
  });
}

}  // namespace CXM
