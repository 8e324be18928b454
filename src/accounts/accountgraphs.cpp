/*
 * Draws the bar graphs for a selected account row or section heading, and the month banner. The
 * selected row picks the kind of graph: a heading gives one bar per account of its group, a named
 * account one bar per fiscal month. Amounts are gathered first, then a common scale is set from
 * them and the budgets, and then bars, zero line and budget marks are drawn on it. Figures and
 * budgets are read from mydf at each call. Colour is state of the Graphics object, so the steps
 * that change it set it back to black for the next one.
 */
#include "accounts/accountgraphs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "accounts/accountfigures.h"
#include "accounts/accountservices.h"
#include "document/calendar.h"
#include "document/cxm.h"
#include "document/drawing.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/totals.h"

namespace CXM {
namespace {

// A group's graph, drawn for its heading row.
struct Section {
  AccountGroup group;
  const char* what;
  const AccountRange& range() const { return accountrange(group); }
};

const Section kSections[] = {
    {AccountGroup::DeductibleExpense, "(Deductible Expense Accounts: 1 - 50)"},
    {AccountGroup::NonDeductibleExpense, "(Non-Deductible Expense Accts: 54 - 63)"},
    {AccountGroup::TaxableIncome, "(Taxable Income Accounts: 68 - 77)"},
    {AccountGroup::NonTaxableIncome, "(Non-Taxable Income Accounts: 81 - 90)"},
};

// The stored amount of one month, in cents; the bars of both kinds of graph are built from it.
int64_t monthtotal(int64_t month, int64_t slot) {
  return std::as_const(mydf).currtotals(getctindex(month, slot));
}

int64_t totalthrough(int64_t month, int64_t slot) {
  int64_t s = 0;
  for (int64_t m = 1; m <= month; ++m) s += monthtotal(m, slot);
  return s;
}

// Matches the heading row alone. An account inside the group, or -1 for no selection, gives
// nullptr.
const Section* sectionof(int64_t row) {
  for (const auto& s : kSections)
    if (s.range().heading == row) return &s;
  return nullptr;
}

// A named account or a section header.
bool hasgraph(int64_t row) { return sectionof(row) || (isaccount(row) && !isunnamedaccount(row)); }

}  // namespace

std::string accountgraphtitle(int64_t kind, int64_t selected) {
  if (!hasgraph(selected)) return "";
  std::string title = kind == 0 ? "Monthly Totals " : "Cumulative Totals ";
  if (const Section* section = sectionof(selected)) return title + section->what;
  return title + "- Acct#:" + slotnumbertext(selected) + " - " + domydef(std::as_const(mydf).acctnames(selected));
}

void drawtheaccountgraphs(platform::Graphics& g, int64_t kind, int64_t selected, int64_t month,
                          bool dark) {
  const double W = std::trunc(g.width()), H = std::trunc(g.height());
  // The month serves as a count of bars below, so it must lie in 1..12 before it is used.
  if (month < 1) month = 1;
  if (month > 12) month = 12;

  // 1. The frame and the title band.
  if (dark) setwhitecolor(g);
  g.drawRect(0, 0, W, H);
  g.drawRect(2, 2, W - 4, H - 4);
  g.drawLine(2, 20, W - 4, 20);
  setblackcolor(g);

  // 2. What the row shows.
  const Section* section = sectionof(selected);
  const bool single = !section && hasgraph(selected);
  // Past this point, a row that is not single has a section, which the branches below rely on when
  // they use the pointer.
  if (!section && !single) return;

  const bool monthly = kind == 0;
  const std::string title = accountgraphtitle(kind, selected);
  std::vector<int64_t> bars, budgets;
  int64_t budget = 0;
  if (single) {
    // All twelve values are gathered although the bars stop at the month, so the scale stays the
    // same when another month is shown.
    for (int64_t m = 1; m <= 12; ++m)
      bars.push_back(monthly ? monthtotal(m, selected) : totalthrough(m, selected));
    budget = int64_t(std::as_const(mydf).thebudget(selected)) * (monthly ? 1 : 12);
  } else {
    for (int64_t a = section->range().first; a <= section->range().last; ++a) {
      bars.push_back(monthly ? monthtotal(month, a) : totalthrough(month, a));
      budgets.push_back(int64_t(std::as_const(mydf).thebudget(a)) * (monthly ? 1 : month));
    }
  }
  const int64_t n = int64_t(bars.size());

  // 3. The title.
  if (dark) setwhitecolor(g);
  g.setFont("Courier");
  g.setTextSize(12);
  g.setBold(false);
  g.drawText(title, 10, 15);

  // 4. Bar positions and their ticks, in the title's colour.
  const double step = std::trunc((W - 6) / double(n + 1));
  auto xof = [&](int64_t i) { return double(i) * step + 3; };
  for (int64_t i = 1; i <= n; ++i) g.drawLine(xof(i) - 1, H - 4, xof(i) + 1, H - 4);
  setblackcolor(g);

  // 5. The scale: the zero line z pixels above the plot's bottom.
  const double P = H - 28;
  // Both start at 0, so the zero line is within the scale even when the values all have one sign.
  int64_t max = 0, min = 0;
  for (int64_t v : bars) {
    max = std::max(max, v);
    min = std::min(min, v);
  }
  if (single) {
    max = std::max(max, budget);
  } else {
    for (int64_t b : budgets) {
      max = std::max(max, b);
      min = std::min(min, b);
    }
  }
  const int64_t range = max - min;
  // With max 30000, min -10000 and P 200, z is 200 * 0.25 = 50. When the values are all 0 the
  // range is 0, and z is set without dividing.
  const double z = range == 0 ? 0 : std::trunc(P * (-double(min) / double(range)));

  // 6 and 7. Offsets from the zero line, upwards negative.
  auto offset = [&](int64_t v) -> double {
    if (v == 0) return 0;
    // The sign test also guards the division: a positive v means max is above 0, a negative one
    // that min is below 0. In the example above 30000 gives -150 and -10000 gives 50.
    if (v > 0) return std::trunc(-(double(v) / double(max)) * (P - z));
    return std::trunc((double(v) / double(min)) * z);
  };
  auto budgetoffset = [&](int64_t b) -> double {
    return b == 0 ? 0 : std::trunc(-(double(b) / double(max)) * (P - z));
  };

  // 8. The bars: red when a bar reaches the plot's bottom (or has no height).
  const double base = H - 4 - z;
  const double hw = single ? 4 : 2;
  const int64_t drawn = single ? month : n;
  for (int64_t i = 1; i <= drawn; ++i) {
    const double x = xof(i);
    const double off = offset(bars[size_t(i - 1)]);
    // With z 50, the lowest value has offset 50 and turns red, while half of it has offset 25 and
    // stays green.
    if (z - off <= 0)
      setredcolor(g);
    else
      setgreencolor(g);
    myfillrect(g, x - hw, base + off, x + hw, base);
    if (single && dark)
      setwhitecolor(g);
    else
      setblackcolor(g);
    mydrawrect(g, x - hw, base + off, x + hw, base);
    setblackcolor(g);
    if (!single && budgets[size_t(i - 1)] != 0) {
      const double bo = budgetoffset(budgets[size_t(i - 1)]);
      setbluecolor(g);
      g.drawLine(x - 3, base + bo, x + 1, base + bo);
      setblackcolor(g);
    }
  }

  // 9. The zero line.
  if (single && dark) setwhitecolor(g);
  // Lies one pixel below the bars' base, so it does not cover their lower edge.
  g.drawLine(8, H - 3 - z, W - 8, H - 3 - z);
  setblackcolor(g);

  // 10. A single account's budget: across the bars, or one mark per month
  // for the budget through that month.
  if (single && budget != 0) {
    const double bo = budgetoffset(budget);
    setbluecolor(g);
    if (monthly) {
      g.drawLine(xof(1) - 11, base + bo, xof(month) + 11, base + bo);
    } else {
      for (int64_t m = 1; m <= month; ++m) {
        // In the cumulative graph the budget is twelve months' worth, so month m gets m twelfths
        // of its offset: a monthly budget of 10000 is marked at 30000 for month 3.
        const double y = base + (bo / 12.0) * double(m);
        g.drawLine(xof(m) - 5, y, xof(m) + 5, y);
      }
    }
    setblackcolor(g);
  }
}

void drawaccountsbanner(platform::Graphics& g, int64_t month) {
  // Without a document nothing is drawn, not even the frame.
  if (docflag == 0) return;
  if (month < 1) month = 1;
  if (month > 12) month = 12;
  const double w = g.width(), h = g.height();
  const std::string name = getdstr(month);
  g.drawRect(0, 0, w, h);
  // Colours are indexed from 0, so the clamp above keeps the index in 0..11. The fill is inset by
  // one pixel to leave the frame visible.
  g.setColor(std::as_const(mydf).monthcolors(month - 1));
  g.fillRect(1, 1, w - 2, h - 2);
  setblackcolor(g);
  g.setFont("System");
  g.setTextSize(18);
  g.setBold(true);
  g.drawText(name + " - Accounts Dialog", 5, 19);
}

}  // namespace CXM
