/*
 * Draws blank paper forms with lines and text at fixed coordinates, and wraps them in print jobs.
 * Layout constants supply the geometry for each orientation, the drawing functions turn them into
 * rules and labels, and the job functions combine the matching page needs before any page is
 * drawn. The page functions set their own font and size, so they can follow one another in the
 * year book job. Account names, company name and fiscal year are read from the shared mydf at
 * drawing time. Reach constants are separate from the layouts and have to be kept in step with
 * them by hand.
 */
#include "print/forms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/drawing.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "print/fitting.h"
#include "print/printjob.h"

namespace CXM {
namespace {

using platform::Graphics;

std::string twodigits(int64_t n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
  return buf;
}

std::string threedigits(int64_t n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%03lld", static_cast<long long>(n));
  return buf;
}

// The columns are absolute x positions of the inner rules, not offsets from left; the outer edges
// come from the box itself.
struct TransactionLayout {
  double left, top, width, height;
  std::vector<double> columns;
  const char* heading;
};

// The box spans x 40 to 550 and y 60 to 685; its height of 625 gives 25 rows of 25 points.
const TransactionLayout kTransactionPortrait{
    40, 60, 510, 625, {80, 375, 450, 490},
    "Day   Comment                                     PaymentType Acct# Amount"};
const TransactionLayout kTransactionLandscape{
    40, 45, 680, 500, {80, 465, 540, 580, 640, 680},
    "Day   Comment                                                   PaymentType Acct# Amount   "
    "TAX#1 TAX#2"};

// destination is the width of the first column, and rise is how far a label's baseline sits above
// the lower rule of its row.
struct MileageLayout {
  double rowheight, destination, rise;
  const char* heading;
};

const MileageLayout kMileagePortrait{
    20, 220, 6, "Destination, Comments, etc.    Business  Charitable  Medical"};
const MileageLayout kMileageLandscape{
    15, 420, 2,
    "Destination, Comments, etc.                               Business   Charitable Medical"};

// The printed title of each AccountGroup.
constexpr const char* kGroupTitles[] = {
    "DEDUCTIBLE EXPENSE ACCOUNTS",
    "NON-DEDUCTIBLE EXPENSE ACCOUNTS",
    "TAXABLE INCOME ACCOUNTS",
    "NON-TAXABLE INCOME ACCOUNTS",
};

// A section of the account list sheet: its column, its group's accounts
// (or one column's part of them), and whether it starts at the columns'
// first line (else below the one before).
struct Section {
  // An entry with top false continues from the y left by the entry before it, so the sections of
  // one column must stand together, in printing order, with the first marked true.
  int64_t x;
  AccountGroup group;
  int64_t first, last;
  bool top;
};

constexpr Section whole(int64_t x, AccountGroup group, bool top) {
  return {x, group, accountrange(group).first, accountrange(group).last, top};
}

// In landscape the deductible expense accounts fill two columns of 25.
constexpr const AccountRange& kDeductible = accountrange(AccountGroup::DeductibleExpense);
// Section bounds are inclusive, hence the -1 below: a group starting at account 1 would put 1 to
// 25 in the first column and 26 onwards in the second.
constexpr int64_t kLandscapeColumnRows = 25;

const Section kSheetPortrait[] = {
    whole(35, AccountGroup::DeductibleExpense, true),
    whole(300, AccountGroup::NonDeductibleExpense, true),
    whole(300, AccountGroup::TaxableIncome, false),
    whole(300, AccountGroup::NonTaxableIncome, false),
};
const Section kSheetLandscape[] = {
    {35, AccountGroup::DeductibleExpense, kDeductible.first,
     kDeductible.first + kLandscapeColumnRows - 1, true},
    {250, AccountGroup::DeductibleExpense, kDeductible.first + kLandscapeColumnRows,
     kDeductible.last, true},
    whole(450, AccountGroup::NonDeductibleExpense, true),
    whole(450, AccountGroup::TaxableIncome, false),
    whole(450, AccountGroup::NonTaxableIncome, false),
};

platform::Orientation orientationof(bool landscape) {
  return landscape ? platform::Orientation::Landscape : platform::Orientation::Portrait;
}

// What each form needs of the page (print::PageNeed): the reach of its
// rules and of its texts at their sizes, in its orientation.  The account
// list sheet's title is drawn smaller on a narrower page by itself.
struct Reach {
  double width, height;
};
// Indexed by the landscape flag, so portrait must come first. The sizes lie one point past the
// outermost rules: 550 and 685 become 551 and 686.
constexpr Reach kTransactionReach[] = {{551, 686}, {721, 546}};  // portrait, landscape
// In portrait the title sets the width: 69 characters of Courier 12, 7.2 points each, run from x =
// 60 to about 557, past the grid's edge at 517.
constexpr Reach kMileageReach[] = {{557, 701}, {718, 541}};
constexpr Reach kSheetReach[] = {{524, 688}, {656, 461}};
constexpr Reach kCoverReach = {452, 246};

// Takes the largest width and the largest height independently, since one paper must hold every
// page of the job. The portrait year book with mileage forms needs 557 x 701; without them it
// needs 551 x 688, the height then coming from the account list.
print::PageNeed need(const char* what, std::initializer_list<Reach> reaches) {
  print::PageNeed n{what};
  for (const Reach& r : reaches) {
    n.width = std::max(n.width, r.width);
    n.height = std::max(n.height, r.height);
  }
  return n;
}

// One print job of one page, on a paper that holds the form.
template <class Draw>
bool printonepage(bool landscape, const print::PageNeed& need, Draw draw) {
  print::printjob(orientationof(landscape), need,
                  [&](platform::PrintJob& job) { draw(job.page()); });
  return true;
}

}  // namespace

// Truncating at each step keeps baselines on whole points and drops the fraction every time: steps
// of 12.6 from 100 give 112, 124, 136, not 137.8.
int64_t formstep(double y, double add) { return int64_t(std::trunc(y + add)); }

void drawframe(Graphics& g, double left, double top, double right, double bottom) {
  g.drawLine(left, top, right, top);
  g.drawLine(right, top, right, bottom);
  g.drawLine(right, bottom, left, bottom);
  g.drawLine(left, bottom, left, top);
}

// The text brings its own leading space or colon because the titles end in "for" with nothing
// after it.
std::string formmonthtext(int64_t month) {
  if (month == 0) return " (mo/yr): ______________";
  if (month >= 1 && month <= 12) return ": " + getdstr(month);
  return "";
}

void drawinnertransactionform(Graphics& g, int64_t month, bool landscape) {
  g.setFont(kFormFont);
  g.setTextSize(11);
  const std::string title =
      "Vazoduzaz Ave\u2122 Interim Transactions Entry Form for" + formmonthtext(month);
  g.drawText(title, 35, double(formstep(g.textAscent(), 1)));

  const TransactionLayout& t = landscape ? kTransactionLandscape : kTransactionPortrait;
  const double right = t.left + t.width, bottom = t.top + t.height;
  drawframe(g, t.left, t.top, right, bottom);
  for (double x : t.columns) g.drawLine(x, t.top, x, bottom);
  // The limit of height - 1 leaves out the rule that would fall on the bottom edge, which the
  // frame has already drawn: in portrait the offsets run from 0 to 600, in landscape from 0 to
  // 475.
  for (double offset = 0; offset <= t.height - 1; offset += 25)
    g.drawLine(t.left, t.top + offset, right, t.top + offset);
  g.drawText(t.heading, t.left + 5, t.top - 4);
}

void drawinnermileageform(Graphics& g, int64_t month, bool landscape) {
  const bool named = month >= 1 && month <= 12;
  // The day count is asked for only when the month is 1 to 12; any other value gets all 31 labels.
  // The grid keeps 31 rows regardless, so a shorter month just leaves its last rows unlabelled.
  const int64_t days = named ? getnumdaysinperiod(month) : 31;
  const MileageLayout& m = landscape ? kMileageLandscape : kMileagePortrait;
  const double L = 60, T = 60, R = m.rowheight, H = 31 * R, D = m.destination, C = 79;
  const double W = D + 3 * C;

  g.setFont(kFormFont);
  g.setTextSize(12);
  const std::string title =
      "Vazoduzaz Ave\u2122 Interim Mileage Entry Form for" + formmonthtext(month);
  g.drawText(title, L, double(formstep(20, g.textAscent())));
  g.drawText(m.heading, L + 5, T - 3);

  drawframe(g, L, T, L + W, T + H);
  // These are the left edges of the three amount columns, at x 280, 359 and 438 in portrait; the
  // right edge at 517 belongs to the frame.
  for (int k = 1; k <= 3; ++k) g.drawLine(L + D + (k - 1) * C, T, L + D + (k - 1) * C, T + H);
  for (int k = 1; k <= 31; ++k) g.drawLine(L, T + k * R, L + W, T + k * R);
  // Four verticals enclose three subtotal cells hanging one row below the grid, with the grid's
  // bottom edge as their top.
  for (int k = 0; k <= 3; ++k) g.drawLine(L + D + k * C, T + H, L + D + k * C, T + H + R);
  g.drawLine(L + D, T + H + R, L + W, T + H + R);
  g.drawText("Subtotals:", L + D - 80, T + H + R - m.rise);
  for (int64_t k = 1; k <= days; ++k) g.drawText(twodigits(k), L - 17, T + k * R - m.rise);
}

// y is both input and output: it enters as the title's baseline and leaves as the next section's.
// With a text height of 13, three accounts from y = 100 land on 113, 126 and 139, and y returns as
// 165.
void doformacctrange(Graphics& g, int64_t first, int64_t last, int64_t& y, int64_t x,
                     std::string_view title) {
  g.drawText(title, double(x), double(y));
  for (int64_t n = first; n <= last; ++n) {
    y = formstep(double(y), g.textHeight());
    g.drawText(threedigits(n) + " - " + domydef(mydf.acctnames(n)), double(x), double(y));
  }
  y = formstep(double(y), 2 * g.textHeight());
}

// The group's numeric value indexes kGroupTitles, so the titles must follow the order of the
// enumerators.
void doformaccountgroup(Graphics& g, AccountGroup group, int64_t& y, int64_t x) {
  const AccountRange& r = accountrange(group);
  doformacctrange(g, r.first, r.last, y, x, kGroupTitles[size_t(group)]);
}

void drawinneraccountlist(Graphics& g, bool landscape) {
  g.setFont(kFormFont);
  g.setTextSize(landscape ? 11 : 12);
  const std::string title = "Vazoduzaz Ave\u2122 Account List Cheat Sheet: " +
                            std::to_string(mydf.fiscalyear()) + ": " + domydef(mydf.compname());
  const int64_t titley = formstep(landscape ? 3 * g.textAscent() : g.textAscent(), 1);
  // A long company name makes the title smaller rather than run off the page,
  // and its ink (a "™" reaches above the capitals) stays below the page's top.
  print::drawonpage(g, title, 35, std::max(double(titley), std::ceil(g.textInk(title).above)),
                    print::Anchor::Left);
  // Measured from titley rather than from the baseline actually used, so lowering the title to fit
  // its ink does not move the columns.
  const int64_t firstline = formstep(double(titley), 2 * g.textHeight());

  int64_t y = firstline;
  const Section* begin = landscape ? std::begin(kSheetLandscape) : std::begin(kSheetPortrait);
  const Section* end = landscape ? std::end(kSheetLandscape) : std::end(kSheetPortrait);
  for (const Section* s = begin; s != end; ++s) {
    // Going back to the first line starts a new column; otherwise y already lies two text heights
    // below the previous section.
    if (s->top) y = firstline;
    doformacctrange(g, s->first, s->last, y, s->x, kGroupTitles[size_t(s->group)]);
  }
}

void drawinnercoverpage(Graphics& g, bool /*landscape*/) {
  g.setFont(kFormFont);
  g.setTextSize(16);
  const std::string lines[] = {
      "An Interim Vazoduzaz Ave\u2122 VivuRoro for:",
      domydef(mydf.compname()),
      "Fiscal Year: " + std::to_string(mydf.fiscalyear()),
      getdstr(1) + " to " + getdstr(12),
  };
  // The orientation needs no handling here because the centring width is taken from the page
  // itself.
  const double width = std::trunc(g.width());
  int64_t y = formstep(10 * g.textAscent(), 1);
  for (size_t i = 0; i < std::size(lines); ++i) {
    if (i > 0) y = formstep(double(y), 2 * g.textHeight());
    centerdrawtextxy(lines[i], 0, double(y), width, g);
  }
}

bool printthetransactionform(bool landscape) {
  return printonepage(landscape, need("The transactions entry form", {kTransactionReach[landscape]}),
                      [&](Graphics& g) { drawinnertransactionform(g, 0, landscape); });
}

bool printtheaccountlistform(bool landscape) {
  return printonepage(landscape, need("The account list sheet", {kSheetReach[landscape]}),
                      [&](Graphics& g) { drawinneraccountlist(g, landscape); });
}

bool printthemileageentryform(bool landscape) {
  return printonepage(landscape, need("The mileage entry form", {kMileageReach[landscape]}),
                      [&](Graphics& g) { drawinnermileageform(g, 0, landscape); });
}

bool printthefullyearforms(bool landscape, bool mileageforms) {
  const Reach none{0, 0};
  // The need covers the whole book before the job starts; the zero reach stands in when mileage
  // forms are left out and cannot raise either maximum.
  const print::PageNeed book =
      need("The VivuRoro", {kCoverReach, kSheetReach[landscape], kTransactionReach[landscape],
                            mileageforms ? kMileageReach[landscape] : none});
  print::printjob(orientationof(landscape), book, [&](platform::PrintJob& job) {
    Graphics& g = job.page();
    drawinnercoverpage(g, landscape);
    job.newPage();
    drawinneraccountlist(g, landscape);
    job.newPage();
    for (int64_t m = 1; m <= 12; ++m) {
      drawinnertransactionform(g, m, landscape);
      if (mileageforms) {
        job.newPage();
        drawinnermileageform(g, m, landscape);
      }
      // A new page is opened only if another month follows, so the job does not end on an empty
      // sheet: 2 + 12 pages, or 2 + 24 with mileage forms.
      if (m < 12) job.newPage();
    }
  });
  return true;
}

}  // namespace CXM
