#include "print/monthlylisting.h"

#include <algorithm>
#include <cmath>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/monthlylist.h"
#include "ledger/textline.h"
#include "print/fitting.h"
#include "print/printjob.h"

namespace CXM {
namespace {

int64_t step(double y, double add) { return int64_t(std::trunc(y + add)); }

// The title and heading of a page of month m, lines `h` apart; the y of
// its first entry.
int64_t drawpagetop(platform::Graphics& g, int64_t month, int64_t pagenumber, double h) {
  print::drawonpage(g, monthlylisttitle(month, pagenumber), 5, 50, print::Anchor::Left);
  const int64_t heading = step(50, 2 * h);
  g.drawText(embedtaxnames(mydf, kMonthlyHeadingFull), 5, double(heading));
  return step(double(heading), 2 * h);
}

// The listing's font at one size for the heading and every entry line of
// `months`, so the columns stay one under the other: the stored size, or a
// smaller one when one of them would run past the page's right edge at it
// (or above `largest`); returns it.  A page's title too wide is drawn
// smaller on its own.
double setlistfont(platform::Graphics& g, int64_t firstmonth, int64_t lastmonth, double largest) {
  g.setFont(domydef(ps.FixedWidthFontName()));
  std::vector<std::string> columned = {embedtaxnames(mydf, kMonthlyHeadingFull)};
  for (int64_t m = firstmonth; m <= lastmonth; ++m)
    for (int64_t i = 0, count = numentriesinperiod(m); i < count; ++i)
      columned.push_back(getstufftextline(mydf, m, i, false, true, false));
  return print::fittextsize(g, std::min<double>(ps.monthlylistprintsize(), largest), columned,
                            print::roomonpage(g, 5, print::Anchor::Left));
}

}  // namespace

std::string monthlylisttitle(int64_t month, int64_t pagenumber) {
  return domydef(mydf.compname()) + " " + std::to_string(mydf.fiscalyear()) +
         " - Monthly Listing: " + getdstr(month) + " - Page#:" + std::to_string(pagenumber);
}

void printmonthlines(platform::PrintJob& job, int64_t month, int64_t count, int64_t& pagenumber) {
  platform::Graphics& g = job.page();
  // The size stays as it is for the whole job: so does the line step.
  const double h = print::linestep(g);
  int64_t y = drawpagetop(g, month, pagenumber, h);
  // Once a fresh page has no room for an entry under its heading, the
  // entries run on down it (past the sheet: such a paper is refused before
  // anything prints), never one a page.
  bool breaks = true;
  for (int64_t i = 0; i < count; ++i) {
    if (breaks && !(g.height() > double(y) + h)) {
      job.newPage();
      ++pagenumber;
      y = drawpagetop(g, month, pagenumber, h);
      breaks = g.height() > double(y) + h;
    }
    g.drawText(getstufftextline(mydf, month, i, false, true, false), 5, double(y));
    y = step(double(y), h);
  }
}

bool printthemonthlylist() {
  const int64_t month = period;
  const int64_t count = numentries;
  print::printjob(platform::Orientation::Landscape,
                  print::Listing{"The monthly listing", double(ps.monthlylistprintsize())},
                  [&](platform::PrintJob& job, double largest) {
    const double size = setlistfont(job.page(), month, month, largest);
    int64_t pagenumber = 1;
    printmonthlines(job, month, count, pagenumber);
    return size;
  });
  return true;
}

bool printallthemonths() {
  if (!yesnocancel("You are about to Print (or Preview as a PDF) a list of all transactions in "
                   "every month of your fiscal year.\r\rThis is typically performed once, at the "
                   "end of the year, so that you may have a permanent record of all of your "
                   "transactions for the year.\r\rDo you wish to continue?"))
    return true;
  const int64_t savedmonth = period;
  print::printjob(
      platform::Orientation::Landscape,
      print::Listing{"The listing of all months", double(ps.monthlylistprintsize())},
      [](platform::PrintJob& job, double largest) {
        const double size = setlistfont(job.page(), 1, 12, largest);
        int64_t pagenumber = 1;
        for (int64_t m = 1; m <= 12; ++m) {
          period = m;
          doperiodchange(false);
          printmonthlines(job, m, numentries, pagenumber);
          if (m < 12) {
            ++pagenumber;
            job.newPage();
          }
        }
        return size;
      },
      [savedmonth] {
        period = savedmonth;
        doperiodchange(false);
      });
  return true;
}

}  // namespace CXM
