/*
 * Prints portrait entry forms by handing a list of page-drawing functions to one shared job
 * routine. That routine sets the font, measures all the pages to find one size that fits, then
 * draws them in order. The page functions therefore set no font of their own and depend on the
 * caller having done so. The expense and income pages list account groups beside a ruled table,
 * while the mileage page is drawn from fixed coordinates.
 */
#include "print/oldforms.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "document/calendar.h"
#include "ledger/book_state.h"
#include "print/fitting.h"
#include "print/forms.h"
#include "print/printjob.h"

namespace CXM {
namespace {

using platform::Graphics;

using Page = std::function<void(Graphics&)>;

// One portrait job of the pages, one after the other; the font set once,
// after the print dialog, at `size`, or smaller when a page's texts would
// not all stay on the paper at that size (the expense form's 60 accounts on
// Letter).
bool printportrait(const print::PageNeed& need, double size, const std::vector<Page>& pages) {
  print::printjob(platform::Orientation::Portrait, need, [&](platform::PrintJob& job) {
    Graphics& g = job.page();
    g.setFont(kFormFont);
    // The pages run here for measuring and again below for printing, so a Page must only draw and
    // must give the same result each time. The one size found applies to the whole job.
    g.setTextSize(print::fitpagessize(g, size, [&](Graphics& m) {
      for (const Page& page : pages) page(m);
    }));
    for (size_t i = 0; i < pages.size(); ++i) {
      if (i > 0) job.newPage();
      pages[i](job.page());
    }
  });
  return true;
}

// What the forms need of the page: the reach of their rules (the accounts
// beside the expense and income forms step down to the page's height).
print::PageNeed entryformneed(const char* what) { return {what, 551, 686}; }
// One point beyond the outermost rules of the mileage form, at x = 564 and y = 700.
constexpr double kMileageFormWidth = 565, kMileageFormHeight = 701;

// Kind and month are captured by value because the page runs later, after the loop that built it
// has moved on.
Page expenseincomeform(int64_t kind, int64_t month) {
  return [kind, month](Graphics& g) { drawinterimexpenseincomeform(g, kind, month); };
}

}  // namespace

// Kind 2 is income and any other value is expense. A month outside 0 to 12 leaves the title
// without a month.
void drawinterimexpenseincomeform(Graphics& g, int64_t kind, int64_t month) {
  std::string title = kind == 2 ? "Vazoduzaz Ave\u2122 Interim Income Entry Form for (mo/yr): "
                                : "Vazoduzaz Ave\u2122 Interim Expense Entry Form for (mo/yr): ";
  if (month == 0)
    title += "______________";
  else if (month >= 1 && month <= 12)
    title += getdstr(month);
  int64_t y = formstep(g.textAscent(), 1);
  g.drawText(title, 35, double(y));
  // y runs on through both groups, so the second starts below the first, in the space left of the
  // table at x = 240.
  y = formstep(double(y), 2 * g.textHeight());
  if (kind == 2) {
    doformaccountgroup(g, AccountGroup::TaxableIncome, y, 35);
    doformaccountgroup(g, AccountGroup::NonTaxableIncome, y, 35);
  } else {
    doformaccountgroup(g, AccountGroup::DeductibleExpense, y, 35);
    doformaccountgroup(g, AccountGroup::NonDeductibleExpense, y, 35);
  }
  drawframe(g, 240, 60, 550, 685);
  for (double x : {280, 400, 450, 490}) g.drawLine(x, 60, x, 685);
  // Stops at offset 600; the frame supplies the last rule at y = 685.
  for (int offset = 0; offset <= 624; offset += 25) g.drawLine(240, 60 + offset, 550, 60 + offset);
  g.drawText("Day   Comment           PymtTyp Acct# Amount", 245, 56);
}

void drawinterimmileageform(Graphics& g) {
  g.drawText("Vazoduzaz Ave\u2122 Interim Mileage Entry Form for Month/Year:______", 60,
             double(formstep(g.textAscent(), 20)));
  g.drawText("Date   Destination         Dist.   Date   Destination         Dist.", 65, 57);
  drawframe(g, 60, 60, 564, 680);
  // The rules at 312 and 315 form a double line between two halves with equal column widths of 54,
  // 144 and 54.
  for (double x : {114, 258, 312, 366, 510, 564, 315}) g.drawLine(x, 60, x, 680);
  for (int i = 0; i <= 30; ++i) g.drawLine(60, 80 + 20 * i, 564, 80 + 20 * i);
  // Each subtotal box has three sides only; the grid's bottom edge at y = 680 closes it.
  g.drawLine(258, 680, 258, 700);
  g.drawLine(258, 700, 312, 700);
  g.drawLine(312, 700, 312, 680);
  g.drawText("Subtotal:", 188, 694);
  g.drawLine(510, 680, 510, 700);
  g.drawLine(510, 700, 564, 700);
  g.drawLine(564, 700, 564, 680);
  g.drawText("Subtotal:", 440, 694);
  for (int d = 1; d <= 31; ++d) {
    char day[8];
    std::snprintf(day, sizeof day, "%02d", d);
    // Day d sits 6 points above its row's lower rule at 60 + 20 * d: day 1 at 74, day 31 at 674.
    g.drawText(day, 43, 54 + 20 * d);
  }
}

bool printinterimexpenseform() {
  return printportrait(entryformneed("The expense entry form"), 11, {expenseincomeform(1, 0)});
}

bool printinterimincomeform() {
  return printportrait(entryformneed("The income entry form"), 11, {expenseincomeform(2, 0)});
}

bool printfullyearexpenseincomeforms() {
  std::vector<Page> pages;
  // Gives 24 pages, each month's expense form directly before its income form.
  for (int64_t m = 1; m <= 12; ++m) {
    pages.push_back(expenseincomeform(1, m));
    pages.push_back(expenseincomeform(2, m));
  }
  return printportrait(entryformneed("The expense and income forms"), 11, pages);
}

bool printinterimmileageform() {
  return printportrait({"The mileage form", kMileageFormWidth, kMileageFormHeight}, 12,
                       {drawinterimmileageform});
}

}  // namespace CXM
