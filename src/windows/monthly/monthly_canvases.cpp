// The main window's three canvases: the totals strip, the month banner and
// the lock and save indicator.  Each keeps nothing of its own: every paint
// reads the open document and the module's state afresh.
#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <algorithm>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/drawing.h"
#include "document/textmoney.h"
#include "ledger/book.h"
#include "ledger/leaving.h"
#include "document/monthsums.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "windows/monthly/monthly_window.h"
#include "windows/shared/canvas_widget.h"

namespace {

// The guard for everything below: an open document and a month from 1 to 12, so that period - 1 is
// a valid index from 0 to 11 for the month's notes, colours and miles.
bool documentShown() { return CXM::doc::docflag == 1 && CXM::doc::period >= 1 && CXM::doc::period <= 12; }

std::string money(int64_t cents) { return CXM::getfpss(cents, 14); }
std::string count(int64_t n) { return CXM::getfiss(n, 14); }

// A row of the strip: the label, then the fields with the fixed gaps before
// the second and later ones.
std::string stripRow(const char* label, std::initializer_list<std::string> fields,
                     std::initializer_list<const char*> gaps) {
  // The gaps are read without a bound check, so a row of n fields needs at least n - 1 of them:
  // eight fields take seven gaps, four take three.
  std::string row = label;
  auto gap = gaps.begin();
  bool first = true;
  for (const auto& f : fields) {
    if (!first) row += *gap++;
    row += f;
    first = false;
  }
  return row;
}

// Where each of `cells` stands in `line`, each after the one before (an
// empty cell: where it would begin).
std::vector<std::pair<size_t, size_t>> cellsinline(const std::string& line, const std::vector<std::string>& cells) {
  // Each search starts where the last cell ended, so equal figures get places of their own. In "A
  // 5  5" the cells A, 5, 5 get the spans 0-1, 3-4 and 6-7; searching from the start would give
  // both fives 3-4.
  std::vector<std::pair<size_t, size_t>> spans;
  size_t at = 0;
  for (const std::string& cell : cells) {
    const size_t found = cell.empty() ? std::string::npos : line.find(cell, at);
    // An empty cell, or one the line does not hold, gets a zero-length span at the current place,
    // and the next search goes on from there.
    const size_t from = found == std::string::npos ? at : found;
    spans.emplace_back(from, from + (found == std::string::npos ? 0 : cell.size()));
    at = spans.back().second;
  }
  return spans;
}

// The strip with the characters of each of its cells noted.
MonthlyWindow::TotalsStrip withspans(MonthlyWindow::TotalsStrip strip) {
  // Span list 0 belongs to the headings, 1 and 2 to the two rows, in step with the three lines.
  // The rows must already hold their label cell, and both must exist, since they are indexed
  // unchecked.
  strip.spans = {cellsinline(strip.lines[0], strip.headings), cellsinline(strip.lines[1], strip.rows[0]),
                 cellsinline(strip.lines[2], strip.rows[1])};
  return strip;
}

// Check-marked entries: how many expense and income entries carry a check
// mark, and the sums of their amounts (without taxes).  Summed in 64 bits, so
// a year of large amounts never wraps.
struct CheckedFigures {
  int64_t expenses = 0, expenseSum = 0, incomes = 0, incomeSum = 0;
  void add(const vz::BigDataFork& df, int64_t month, int64_t entries) {
    for (int64_t i = 0; i < entries; ++i) {
      auto e = df.stuff(CXM::getstuffindex(month, i));
      if (!e.thecheckmark()) continue;
      // A checked entry of any other type counts in neither figure.
      if (e.thetype() == 1) {
        ++expenses;
        expenseSum += e.theamount();
      } else if (e.thetype() == 2) {
        ++incomes;
        incomeSum += e.theamount();
      }
    }
  }
};

// Gap i stands before field i + 1, so the first one parts the first two amounts.
const char* const kRunningGaps[] = {"  ", "   ", "   ", "  ", "   ", "  ", "   "};

}  // namespace

// --- totals strip ------------------------------------------------------------------

MonthlyWindow::TotalsStrip MonthlyWindow::totalsStrip() const {
  // With no month to show the strip is empty, spans included, so no cell has a place.
  if (!documentShown()) return {};
  const auto& df = CXM::doc::mydf;
  const int64_t m = CXM::doc::period;
  auto trimmed = [](std::vector<std::string> fields) {
    // A field of blanks alone gives npos, which min turns into the field's size: the whole field
    // is erased. The fields come by value, so the padded originals remain for the drawn lines.
    for (std::string& f : fields) f.erase(0, std::min(f.size(), f.find_first_not_of(' ')));
    return fields;
  };
  if (ontheflytype == 0) {
    const std::string unit = df.mileageunits() == 1 ? "(km.)" : "(mi.)";
    // Both lambdas take the same account line as slot: the month's amount is looked up in the
    // document by month and slot, the year's in the module's totals by slot alone.
    auto month = [&](int64_t slot) { return money(df.currtotals(CXM::getctindex(m, slot))); };
    auto year = [&](int64_t slot) { return money(CXM::doc::totals[slot]); };
    using namespace CXM::line;  // the account lines the strip shows
    const auto& g = kRunningGaps;
    // The order must follow the headings below, because cells and headings are matched by position
    // only. The mile figures are indexed from 0, hence m - 1.
    const std::vector<std::string> thisMonth{
        month(kNonDeductSubtotal), month(kNonTaxIncomeTotal), month(kDeductibleSubtotal),
        month(kTaxableIncomeTotal), month(kProfitLoss),     count(df.totmiles_business(m - 1)),
        count(df.totmiles_charitable(m - 1)), count(df.totmiles_medical(m - 1))};
    const std::vector<std::string> toDate{
        year(kNonDeductSubtotal), year(kNonTaxIncomeTotal), year(kDeductibleSubtotal),
        year(kTaxableIncomeTotal), year(kProfitLoss),     count(df.totmilestodate_business(m - 1)),
        count(df.totmilestodate_charitable(m - 1)), count(df.totmilestodate_medical(m - 1))};
    // stripRow takes initializer lists, which cannot be made from a vector, so the fields are
    // written out one by one.
    auto row = [&](const char* label, const std::vector<std::string>& fields) {
      return stripRow(label, {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]},
                      {g[0], g[1], g[2], g[3], g[4], g[5], g[6]});
    };
    TotalsStrip strip;
    strip.lines = {
        "OnTheFly TOTALS  Non-Ded-Expense  Non-Tax-Income   Deduct-Expense   Taxable-Income     "
        "Profit/Loss  Business " + unit + "  Charitable " + unit + "  Medical " + unit,
        row("This Month:       ", thisMonth),
        row("Yr-To-Date:       ", toDate),
    };
    // Each heading must occur in the first line letter for letter and in this order, as its span
    // is found by searching that line.
    strip.headings = {"OnTheFly TOTALS", "Non-Ded-Expense", "Non-Tax-Income", "Deduct-Expense",
                      "Taxable-Income",  "Profit/Loss",     "Business " + unit, "Charitable " + unit,
                      "Medical " + unit};
    strip.rows = {trimmed(thisMonth), trimmed(toDate)};
    // The label goes in after the trimming and before withspans: it makes column 0, so nine cells
    // stand under nine headings, and its span is found like the others.
    strip.rows[0].insert(strip.rows[0].begin(), "This Month:");
    strip.rows[1].insert(strip.rows[1].begin(), "Yr-To-Date:");
    return withspans(std::move(strip));
  }
  CheckedFigures thisMonth, allMonths;
  thisMonth.add(df, m, CXM::clamptomonthcapacity(CXM::doc::numentries));
  // The month shown is summed again here, so its figures are part of those for all months.
  for (int64_t month = 1; month <= 12; ++month)
    allMonths.add(df, month, CXM::numentriesinperiod(month));
  auto fields = [](const CheckedFigures& f) {
    return std::vector<std::string>{count(f.expenses), money(f.expenseSum), count(f.incomes), money(f.incomeSum)};
  };
  auto row = [](const char* label, const std::vector<std::string>& f) {
    return stripRow(label, {f[0], f[1], f[2], f[3]}, {"  ", "   ", "   "});
  };
  TotalsStrip strip;
  strip.lines = {
      "Checkmarks Info  # Expense Items  Expense Amount   # Income Items    Income Amount ",
      row("This Month:       ", fields(thisMonth)),
      row("All Months:       ", fields(allMonths)),
  };
  strip.headings = {"Checkmarks Info", "# Expense Items", "Expense Amount", "# Income Items", "Income Amount"};
  strip.rows = {trimmed(fields(thisMonth)), trimmed(fields(allMonths))};
  // As in the running totals, the label becomes column 0: five cells under five headings.
  strip.rows[0].insert(strip.rows[0].begin(), "This Month:");
  strip.rows[1].insert(strip.rows[1].begin(), "All Months:");
  return withspans(std::move(strip));
}

std::array<std::string, 3> MonthlyWindow::totalsStripLines() const { return totalsStrip().lines; }

namespace {

// The strip's three lines as they are drawn, in the face the drawing sets:
// each line's band between the rules, and where its text begins.
constexpr double kStripTextLeft = 10;
struct StripBands {
  double band;           // the height of a line's band
  double top[3], bottom[3], baseline[3];
};
// For a height of 68 the band is 22: tops 2, 22, 44, bottoms 22, 44, 64 and baselines 17, 39, 61.
// The last line is placed from the bottom edge, so it takes up what the rounding leaves over.
StripBands stripbands(double height) {
  const double h = height, band = double(int(h / 3.0));
  return {band, {2, band, 2 * band}, {band, 2 * band, h - 4}, {band - 5, 2 * band - 5, h - 7}};
}
// Painting and measuring both set this face, so that the cell places match the text as drawn.
void stripface(platform::Graphics& g) {
  g.setFont("Courier");
  g.setTextSize(15);
  g.setBold(false);
}

}  // namespace

void MonthlyWindow::OnTheFlyCanvas_Paint(platform::Graphics& g) {
  if (!documentShown()) return;
  const double w = g.width(), h = g.height();
  // On a dark window background the strip is drawn in white.
  if (QApplication::palette().color(QPalette::Window).lightness() < 128) CXM::setwhitecolor(g);
  const StripBands bands = stripbands(h);
  g.drawRect(0, 0, w, h);
  g.drawRect(2, 2, w - 4, h - 4);
  g.drawLine(2, bands.band, w - 4, bands.band);
  g.drawLine(2, 2 * bands.band, w - 4, 2 * bands.band);
  stripface(g);
  auto lines = totalsStripLines();
  for (size_t i = 0; i < lines.size(); ++i) g.drawText(lines[i], kStripTextLeft, bands.baseline[i]);
  // One separator for each column of the kind shown, at fixed steps of 150 whatever the canvas
  // width.
  const int separators = ontheflytype == 0 ? 9 : 5;
  for (int i = 1; i <= separators; ++i) g.drawLine(150.0 * i, 2, 150.0 * i, h - 4);
}

QRectF MonthlyWindow::OnTheFlyCanvas_CellPlace(platform::Graphics& g, int row, int column) const {
  const TotalsStrip strip = totalsStrip();
  // Row -1 is the heading line and row 0 the month's. A row below -1 becomes a huge unsigned
  // number and is turned away by the size check.
  const size_t line = size_t(row + 1);
  if (line >= strip.spans.size() || column < 0 || size_t(column) >= strip.spans[line].size()) return {};
  stripface(g);
  const StripBands bands = stripbands(g.height());
  const std::string& text = strip.lines[line];
  const auto [from, to] = strip.spans[line][size_t(column)];
  // The edges come from measuring the text before the cell and the text through its end, so a span
  // of 3-4 begins after the width of three characters.
  const double left = kStripTextLeft + g.textWidth(std::string_view(text).substr(0, from));
  const double right = kStripTextLeft + g.textWidth(std::string_view(text).substr(0, to));
  // A cell with a zero-length span still gets a place one unit wide.
  return {left, bands.top[line], std::max(1.0, right - left), bands.bottom[line] - bands.top[line]};
}

bool MonthlyWindow::OnTheFlyCanvas_MouseDown(int, int) {
  toggleTotalsKind();
  return false;
}

// Any value but 0 goes back to 0, the running totals. The repaint also renews the table and the
// description that a screen reader reads.
void MonthlyWindow::toggleTotalsKind() {
  ontheflytype = ontheflytype == 0 ? 1 : 0;
  repaintTotals();
}

// --- month banner -------------------------------------------------------------------

std::string MonthlyWindow::bannerText() {
  if (!documentShown()) return {};
  // The banner ends in (N) when the month shown has a note that is not empty.
  const std::string note = CXM::doc::mydf.notes(CXM::doc::period - 1).empty() ? "" : " (N)";
  return CXM::getdstr(CXM::doc::period) + " (" + std::to_string(CXM::doc::period) + ")" +
         " - Monthly Transactions" + note;
}

void MonthlyWindow::BigMonthCanvas_Paint(platform::Graphics& g) {
  if (!documentShown()) return;
  const double w = g.width(), h = g.height();
  g.drawRect(0, 0, w, h);
  // The mask keeps the low 24 bits, so 0xFF336699 is drawn as 0x336699. The fill is inset by one
  // to leave the frame standing, and the colour must go back to black before the text.
  g.setColor(CXM::doc::mydf.monthcolors(CXM::doc::period - 1) & 0xFFFFFF);
  g.fillRect(1, 1, w - 2, h - 2);
  CXM::setblackcolor(g);
  g.setFont("System");
  g.setTextSize(18);
  g.setBold(true);
  g.drawText(bannerText(), 5, 19);
}

// --- lock and save indicator --------------------------------------------------------

std::string MonthlyWindow::indicatorText() {
  if (!documentShown()) return {};
  // The note on unsaved work follows either state, and showUnsavedWork compares the whole text
  // with the last one to see whether it must be set again.
  const std::string unsaved = CXM::unsavedwork() ? ", " + CXM::unsavedworknote() : "";
  if (!CXM::doc::mydf.doclocked())
    return (CXM::doc::autosaveindicatorflag ? "Unlocked, saved" : "Unlocked") + unsaved;
  return (CXM::doc::lockedfileindicatorflag ? "Locked, save refused" : "Locked") + unsaved;
}

void MonthlyWindow::LockedFlagCanvas_Paint(platform::Graphics& g) {
  if (!documentShown()) return;
  const double w = g.width(), h = g.height();
  CXM::setblackcolor(g);
  g.drawRect(0, 0, w, h);
  if (!CXM::doc::mydf.doclocked()) {
    g.setColor(CXM::doc::mydf.monthcolors(CXM::doc::period - 1) & 0xFFFFFF);
    g.fillRect(1, 1, w - 2, h - 2);
    if (CXM::doc::autosaveindicatorflag) {
      CXM::centerdrawpictinrect(g, res::diskimage(), w, h);
      // The paint that shows the disk starts the timer that takes it away. Starting a running
      // QTimer begins its interval anew, so without the check frequent repaints could hold the
      // picture up.
      if (!autoSaveTimer_->isActive()) autoSaveTimer_->start();
    }
    return;
  }
  CXM::setredcolor(g);
  g.fillRect(1, 1, w - 2, h - 2);
  // On red, the lock is the standing picture; the crossed-out disk replaces it while the
  // refused-save flag is set, and its own timer ends that.
  if (!CXM::doc::lockedfileindicatorflag) {
    CXM::centerdrawpictinrect(g, res::lockedpicbit(), w, h);
  } else {
    CXM::centerdrawpictinrect(g, res::xedoutdiskpic(), w, h);
    if (!lockedFileTimer_->isActive()) lockedFileTimer_->start();
  }
}

void MonthlyWindow::MyAutoSaveTimer_Action() {
  // The timer repeats until stopped, so it is stopped at its first tick; the next paint with the
  // flag set starts it again.
  autoSaveTimer_->stop();
  (void)CXM::book().endsavedflash();
}

void MonthlyWindow::MyLockedFileTimer_Action() {
  // The same single tick for the refused save, after which the book is told that the flash is
  // over.
  lockedFileTimer_->stop();
  (void)CXM::book().endrefusedflash();
}
