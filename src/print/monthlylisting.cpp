#include "print/monthlylisting.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
int64_t drawpagetop(platform::Graphics& g, const std::string& heading, int64_t month, int64_t pagenumber,
                    double h) {
  print::drawonpage(g, monthlylisttitle(month, pagenumber), 5, 50, print::Anchor::Left);
  const int64_t headingy = step(50, 2 * h);
  g.drawText(heading, 5, double(headingy));
  return step(double(headingy), 2 * h);
}

// The listing's font at one size for the heading and every entry line of
// its months, so the columns stay one under the other: the stored size, or
// a smaller one when one of them would run past the page's right edge at it
// (or above `largest`); returns it.  A page's title too wide is drawn
// smaller on its own.
double setlistfont(platform::Graphics& g, const ListingLines& lines, double largest) {
  g.setFont(domydef(ps.FixedWidthFontName()));
  return print::fittextsize(g, std::min<double>(ps.monthlylistprintsize(), largest), lines.columned(),
                            print::roomonpage(g, 5, print::Anchor::Left));
}

// A listing of `first` to `last` drawn on the job (its measuring, then its
// pages: the lines are made once); returns the size its lines print at.
double printmonths(platform::PrintJob& job, std::optional<ListingLines>& lines, int64_t first, int64_t last,
                   double largest) {
  if (!lines) lines.emplace(first, last);
  const double size = setlistfont(job.page(), *lines, largest);
  int64_t pagenumber = 1;
  for (int64_t m = first; m <= last; ++m) {
    if (m > first) {
      ++pagenumber;
      job.newPage();
    }
    printmonthlines(job, *lines, m, pagenumber);
  }
  return size;
}

}  // namespace

std::string monthlylisttitle(int64_t month, int64_t pagenumber) {
  return domydef(mydf.compname()) + " " + std::to_string(mydf.fiscalyear()) +
         " - Monthly Listing: " + getdstr(month) + " - Page#:" + std::to_string(pagenumber);
}

ListingLines::ListingLines(int64_t first, int64_t last) : first_(first) {
  columned_.push_back(embedtaxnames(mydf, kMonthlyHeadingFull));
  for (int64_t m = first; m <= last; ++m) {
    starts_.push_back(columned_.size());
    for (int64_t i = 0, count = numentriesinperiod(m); i < count; ++i)
      columned_.push_back(getstufftextline(mydf, m, i, false, true, false));
  }
  starts_.push_back(columned_.size());
}

std::span<const std::string> ListingLines::of(int64_t month) const {
  const size_t at = size_t(month - first_);
  return {columned_.data() + starts_[at], starts_[at + 1] - starts_[at]};
}

void printmonthlines(platform::PrintJob& job, const ListingLines& lines, int64_t month, int64_t& pagenumber) {
  platform::Graphics& g = job.page();
  // The size stays as it is for the whole job: so does the line step.
  const double h = print::linestep(g);
  int64_t y = drawpagetop(g, lines.heading(), month, pagenumber, h);
  // Once a fresh page has no room for an entry under its heading, the
  // entries run on down it (past the sheet: such a paper is refused before
  // anything prints), never one a page.
  bool breaks = true;
  for (const std::string& line : lines.of(month)) {
    if (breaks && !(g.height() > double(y) + h)) {
      job.newPage();
      ++pagenumber;
      y = drawpagetop(g, lines.heading(), month, pagenumber, h);
      breaks = g.height() > double(y) + h;
    }
    g.drawText(line, 5, double(y));
    y = step(double(y), h);
  }
}

bool printthemonthlylist() {
  const int64_t month = period;
  std::optional<ListingLines> lines;
  print::printjob(platform::Orientation::Landscape,
                  print::Listing{"The monthly listing", double(ps.monthlylistprintsize())},
                  [&](platform::PrintJob& job, double largest) {
                    return printmonths(job, lines, month, month, largest);
                  });
  return true;
}

bool printallthemonths() {
  if (!yesnocancel("You are about to Print (or Preview as a PDF) a list of all transactions in "
                   "every month of your fiscal year.\r\rThis is typically performed once, at the "
                   "end of the year, so that you may have a permanent record of all of your "
                   "transactions for the year.\r\rDo you wish to continue?"))
    return true;
  // The months are drawn from the document as they stand, the month shown
  // left as it is while the job runs (the window is not drawn meanwhile);
  // it is shown anew once the print dialog has been answered.
  const int64_t savedmonth = period;
  std::optional<ListingLines> lines;
  print::printjob(
      platform::Orientation::Landscape,
      print::Listing{"The listing of all months", double(ps.monthlylistprintsize())},
      [&](platform::PrintJob& job, double largest) { return printmonths(job, lines, 1, 12, largest); },
      [savedmonth] {
        period = savedmonth;
        doperiodchange(false);
      });
  return true;
}

}  // namespace CXM
