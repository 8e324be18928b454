#include "mileage/printouts.h"

#include <algorithm>
#include <cmath>

#include "document/calendar.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "mileage/listing.h"
#include "platform/graphics.h"
#include "platform/printing.h"
#include "print/fitting.h"
#include "print/printjob.h"

namespace CXM {

namespace {

double step(double y, double by) { return std::trunc(y + by); }

// The top line, header and rule of a page; y ends at the first row's place.
std::vector<MileagePrintLine> heading(int64_t month, double th, double& y) {
  std::vector<MileagePrintLine> lines;
  y = std::trunc(3 * th);
  lines.push_back({y, getmileagetopline(month)});
  y = step(y, 2 * th);
  lines.push_back({y, kMileageHeader});
  y = step(y, th);
  lines.push_back({y, kMileageRule});
  y = step(y, th);  // the first row's place
  return lines;
}

// Cancels are silent and a failed job has told the user: nothing to do after.
void printmonths(const std::vector<int64_t>& months) {
  const print::Listing listing{months.size() == 1 ? "The mileage listing" : "The mileage report",
                               kMileagePrintSize};
  (void)print::printjob(platform::Orientation::Landscape, listing,
                        [&months](platform::PrintJob& job, double largest) {
    return drawmileagemonths(job.page(), months, [&job] { job.newPage(); }, largest);
  });
}

}  // namespace

std::vector<MileagePrintPage> mileagepagelayout(int64_t month, double th, double pageheight) {
  std::vector<MileagePrintPage> pages;
  double y = 0;
  pages.push_back(heading(month, th, y));
  auto fits = [&](double at) { return pageheight > at + th; };
  const int64_t days = getnumdaysinperiod(month);
  bool rowsonpage = false;
  // Once a fresh page has no room for a row under its heading, the rows run
  // on down it (past the sheet: such a paper is refused before anything
  // prints), never one a page.
  bool breaks = true;
  for (int64_t d = 1; d <= days; ++d) {
    if (breaks && rowsonpage && !fits(y)) {
      pages.push_back(heading(month, th, y));
      breaks = fits(y);
    }
    pages.back().push_back({y, mileagegetmileagestring(d, kMileageFixedWidth, month)});
    rowsonpage = true;
    y = step(y, th);
  }
  const auto [thismonth, todate] = mileagetotallines(kMileageFixedWidth, month);
  double totaly = step(y, 2 * th);
  if (!fits(step(totaly, th))) {
    pages.push_back(heading(month, th, y));
    totaly = step(y, 2 * th);
  }
  pages.back().push_back({totaly, thismonth});
  pages.back().push_back({step(totaly, th), todate});
  return pages;
}

double drawmileagemonths(platform::Graphics& g, const std::vector<int64_t>& months,
                         const std::function<void()>& newpage, double largest) {
  g.setFont(kMileagePrintFont);
  // The columns (header, rule, days, totals) at one size, so they stay one
  // under the other: 11, or smaller where a line would run past the page's
  // right edge; a top line too wide is drawn smaller on its own.
  std::vector<std::string> columned;
  for (int64_t m : months)
    for (const auto& page : mileagepagelayout(m, 1, 1e9))
      for (size_t i = 1; i < page.size(); ++i) columned.push_back(page[i].text);
  const double size = print::fittextsize(g, std::min(kMileagePrintSize, largest), columned,
                                         print::roomonpage(g, kMileagePrintLeft, print::Anchor::Left));
  const double h = print::linestep(g);
  bool first = true;
  for (int64_t m : months) {
    for (const auto& page : mileagepagelayout(m, h, g.height())) {
      if (!first) newpage();
      first = false;
      for (size_t i = 0; i < page.size(); ++i) {
        if (i == 0)
          print::drawonpage(g, page[i].text, kMileagePrintLeft, page[i].y, print::Anchor::Left);
        else
          g.drawText(page[i].text, kMileagePrintLeft, page[i].y);
      }
    }
  }
  return size;
}

void mileageprint(int64_t month) {
  if (month < 1 || month > 12) return;
  printmonths({month});
}

void domileageprintout() {
  if (!yesnocancel(kMileageReportQuestion)) return;
  printmonths({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
}

}  // namespace CXM
