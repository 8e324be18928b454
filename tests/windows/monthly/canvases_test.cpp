// The totals strip in both modes, the month banner and the lock and save
// indicator, as text and as the drawing calls they make.
#include <gtest/gtest.h>

#include <QTimer>

#include "document/docfile.h"
#include "ledger/totals.h"
#include "windows/shared/canvas_widget.h"
#include "window_fixture.h"
#include "support/controls.h"

namespace {

using fixtures::control;

using fixtures::WindowTest;

// A figure right-aligned in its 14-character field.
std::string f(const std::string& s) { return std::string(s.size() < 14 ? 14 - s.size() : 0, ' ') + s; }

// Keeps only the recorded text calls, in drawing order, so a check on the strip's words does not
// depend on the frames and rules drawn between them.
std::vector<std::string> texts(const std::vector<std::string>& calls) {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.rfind("text ", 0) == 0) out.push_back(c);
  return out;
}

// With no document each paint handler must return without a single drawing call, not even its
// frame.
TEST_F(WindowTest, CanvasesDrawNothingWithNoDocument) {
  EXPECT_TRUE(painted(&MonthlyWindow::OnTheFlyCanvas_Paint, *window, 1160, 68).empty());
  EXPECT_TRUE(painted(&MonthlyWindow::BigMonthCanvas_Paint, *window, 949, 28).empty());
  EXPECT_TRUE(painted(&MonthlyWindow::LockedFlagCanvas_Paint, *window, 30, 32).empty());
  // A click on the strip still switches its mode; the next document starts at 0.
  window->OnTheFlyCanvas_MouseDown(0, 0);
  EXPECT_EQ(window->totalsKind(), 1);
  open(1);
  EXPECT_EQ(window->totalsKind(), 0);
}

TEST_F(WindowTest, TotalsStripShowsRunningTotalsAndDistances) {
  // Amounts are whole cents: 12345 here comes back as 123.45 in the strip. This entry is alone in
  // month 1, so it must show up in the year-to-date line but not in the line for month 2.
  addentry(1, {.account = 16, .amount = 12345});               // deductible expense
  addentry(2, {.account = 54, .amount = 1000});                // non-deductible expense
  addentry(2, {.account = 68, .amount = 500});                 // taxable income
  addentry(2, {.account = 81, .amount = 123456789});           // non-taxable income
  // savethemonth is given no month number, so each month is shown before it is saved. The
  // year-to-date line checked below covers both.
  for (int64_t m : {1, 2}) {
    show(m);
    (void)CXM::savethemonth(false);
  }
  // The record counts months from 0, so index 1 is month 2. The to-date mileage is stored as its
  // own figure and is not summed here: 1234 need not agree with the 12 of the month.
  CXM::mydf.settotmiles_business(1, 12);
  CXM::mydf.settotmilestodate_business(1, 1234);
  CXM::mydf.setmileageunits(1);
  open(2);

  auto lines = window->totalsStripLines();
  EXPECT_EQ(lines[0],
            "OnTheFly TOTALS  Non-Ded-Expense  Non-Tax-Income   Deduct-Expense   Taxable-Income     "
            "Profit/Loss  Business (km.)  Charitable (km.)  Medical (km.)");
  // Month 2 has no deductible expense, so its profit is 5.00 - 0.00 = 5.00. The 10.00 and the
  // 1,234,567.89 appear in their own columns but stay out of the profit.
  EXPECT_EQ(lines[1], "This Month:       " + f("10.00") + "  " + f("1,234,567.89") + "   " + f("0.00") +
                          "   " + f("5.00") + "  " + f("5.00") + "   " + f("12") + "  " + f("0") + "   " +
                          f("0"));
  // Month 1's expense now counts: 5.00 - 123.45 = -118.45. Only the taxable income and the
  // deductible expense enter this figure.
  EXPECT_EQ(lines[2], "Yr-To-Date:       " + f("10.00") + "  " + f("1,234,567.89") + "   " + f("123.45") +
                          "   " + f("5.00") + "  " + f("-118.45") + "   " + f("1,234") + "  " + f("0") +
                          "   " + f("0"));

  auto calls = painted(&MonthlyWindow::OnTheFlyCanvas_Paint, *window, 1160, 68);
  // The three baselines, 17, 39 and 61, lie 22 apart, the same step as the rules at 22 and 44 that
  // part the rows.
  EXPECT_EQ(texts(calls), (std::vector<std::string>{"text 10,17|" + lines[0], "text 10,39|" + lines[1],
                                                    "text 10,61|" + lines[2]}));
  EXPECT_EQ(calls[0], "drawRect 0,0,1160,68");
  EXPECT_EQ(calls[1], "drawRect 2,2,1156,64");
  EXPECT_EQ(calls[2], "line 2,22,1156,22");
  EXPECT_EQ(calls[3], "line 2,44,1156,44");
  // The column rules come last. They are not held back at the canvas's edge: on a canvas 1160 wide
  // this one is still issued at x 1350.
  EXPECT_EQ(calls.back(), "line 1350,2,1350,64");

  // The heading is built from the record on each call, so the new unit shows without reopening the
  // month or repainting.
  CXM::mydf.setmileageunits(0);
  EXPECT_NE(window->totalsStripLines()[0].find("Business (mi.)  Charitable (mi.)  Medical (mi.)"),
            std::string::npos);
}

TEST_F(WindowTest, TotalsStripCountsCheckMarks) {
  // The tax of 7 cents must not reach the check-mark figures: the month's expense amount stays
  // 1.00. The unchecked 2.00 below is left out of both the count and the amount.
  addentry(1, {.account = 16, .amount = 100, .tax1 = 7, .checked = true});
  addentry(1, {.account = 16, .amount = 200});
  addentry(1, {.account = 68, .amount = 300, .checked = true});
  addentry(5, {.account = 16, .amount = 400, .checked = true});
  // Two large check-marked incomes: their sum does not fit 32 bits.
  addentry(6, {.account = 68, .amount = 2000000000, .checked = true});
  // In cents the pair makes 4,000,000,000, above the signed 32-bit limit of 2,147,483,647. With
  // the 300 of month 1 the income is 4,000,000,300 cents, printed as 40,000,003.00.
  addentry(6, {.account = 68, .amount = 2000000000, .checked = true});
  open(1);
  window->OnTheFlyCanvas_MouseDown(5, 5);
  EXPECT_EQ(window->totalsKind(), 1);

  auto lines = window->totalsStripLines();
  EXPECT_EQ(lines[0], "Checkmarks Info  # Expense Items  Expense Amount   # Income Items    Income Amount ");
  EXPECT_EQ(lines[1], "This Month:       " + f("1") + "  " + f("1.00") + "   " + f("1") + "   " + f("3.00"));
  EXPECT_EQ(lines[2],
            "All Months:       " + f("2") + "  " + f("5.00") + "   " + f("3") + "   " + f("40,000,003.00"));
  auto calls = painted(&MonthlyWindow::OnTheFlyCanvas_Paint, *window, 1160, 68);
  // This mode has fewer columns, so its last rule is at 750 and not at 1350. A rule left over from
  // the other mode would fail here.
  EXPECT_EQ(calls.back(), "line 750,2,750,64");

  // A month without check marks shows zeros.
  show(2);
  EXPECT_EQ(window->totalsStripLines()[1],
            "This Month:       " + f("0") + "  " + f("0.00") + "   " + f("0") + "   " + f("0.00"));
  // A second click goes back to 0: there are just two modes and the click alternates between them.
  window->OnTheFlyCanvas_MouseDown(5, 5);
  EXPECT_EQ(window->totalsKind(), 0);
}

TEST_F(WindowTest, BannerNamesTheFiscalMonthOnItsColour) {
  // A fiscal year from July 2020 to June 2021.
  CXM::mydf.setfiscalstartmonth(6);
  // Colour 0 belongs to month 1. The start month also counts from 0, so 6 makes month 1 July.
  CXM::mydf.setmonthcolors(0, 0x123456);
  open(1);
  EXPECT_EQ(MonthlyWindow::bannerText(), "July 2020 (1) - Monthly Transactions");
  auto calls = painted(&MonthlyWindow::BigMonthCanvas_Paint, *window, 949, 28);
  // The fill lies one pixel inside the frame, 947 by 26 in 949 by 28. The colour goes back to
  // black before the text, which would otherwise be drawn in the month's own colour and vanish
  // into the fill.
  EXPECT_EQ(calls, (std::vector<std::string>{"drawRect 0,0,949,28", "color 123456", "fillRect 1,1,947,26",
                                             "color 000000", "font System", "size 18", "bold on",
                                             "text 5,19|July 2020 (1) - Monthly Transactions"}));

  // Notes index 11 is month 12. A single blank already counts as a note and brings the (N) mark.
  // Six months after the July start the year has turned, hence June 2021.
  CXM::mydf.setnotes(11, " ");
  show(12);
  EXPECT_EQ(MonthlyWindow::bannerText(), "June 2021 (12) - Monthly Transactions (N)");
  // A painted canvas holds no text that assistive tools could read, so the banner's words must
  // also be kept as its accessible name.
  EXPECT_EQ(
      control<windows::CanvasWidget>(window, "BigMonthCanvas")->accessibleName().toStdString(),
      "June 2021 (12) - Monthly Transactions (N)");
}

TEST_F(WindowTest, ANoticeFromTheCoreBringsWhatItNamesUpToDate) {
  open(1);
  auto* banner = control<windows::CanvasWidget>(window, "BigMonthCanvas");
  CXM::mydf.setnotes(0, "Call the bank");
  // Writing to the record alone tells the window nothing, so the old name is still there until the
  // notice names the banner.
  EXPECT_FALSE(banner->accessibleName().endsWith("(N)"));
  platform::monthlyView().changed(platform::Changed::Banner | platform::Changed::Indicator);
  EXPECT_TRUE(banner->accessibleName().endsWith("(N)"));
}

TEST_F(WindowTest, IndicatorShowsLockAndSaveFlashes) {
  CXM::mydf.setmonthcolors(0, 0xCC6666);
  givefile();
  open(1);
  auto paint = [&] { return painted(&MonthlyWindow::LockedFlagCanvas_Paint, *window, 30, 32); };
  using V = std::vector<std::string>;
  // Both timers run from the moment a window is made. They are stopped here so that isActive
  // further down proves that a save started them.
  control<QTimer>(window, "MyAutoSaveTimer")->stop();
  control<QTimer>(window, "MyLockedFileTimer")->stop();

  // Four calls make the idle indicator: a black frame and a fill in the month's colour. A picture,
  // when there is one, is the fifth call.
  EXPECT_EQ(paint(), (V{"color 000000", "drawRect 0,0,30,32", "color CC6666", "fillRect 1,1,28,30"}));

  (void)CXM::saveeverything();
  EXPECT_TRUE(CXM::autosaveindicatorflag);
  auto calls = paint();
  ASSERT_EQ(calls.size(), 5u);
  // Only the start of the call is compared, so the rest of what follows the picture's name is left
  // open.
  EXPECT_EQ(calls[4].rfind("picture diskimage ", 0), 0u) << calls[4];
  EXPECT_TRUE(control<QTimer>(window, "MyAutoSaveTimer")->isActive());
  // The handler is called directly in place of waiting for the timer. One call ends the flash: it
  // clears the flag and stops the timer.
  window->MyAutoSaveTimer_Action();
  EXPECT_FALSE(CXM::autosaveindicatorflag);
  EXPECT_FALSE(control<QTimer>(window, "MyAutoSaveTimer")->isActive());
  EXPECT_EQ(paint().size(), 4u);

  CXM::mydf.setdoclocked(true);
  calls = paint();
  // The lock replaces the month's colour, CC6666, with red as well as adding its picture.
  EXPECT_EQ(calls[2], "color FF0000");
  EXPECT_EQ(calls[4].rfind("picture lockedpicbit ", 0), 0u);
  EXPECT_EQ(MonthlyWindow::indicatorText(), "Locked");

  (void)CXM::saveeverything();  // refused
  calls = paint();
  // The crossed-out disk takes the place of the lock picture for the length of the flash, since
  // both use the fifth call.
  EXPECT_EQ(calls[4].rfind("picture xedoutdiskpic ", 0), 0u);
  EXPECT_TRUE(control<QTimer>(window, "MyLockedFileTimer")->isActive());
  window->MyLockedFileTimer_Action();
  EXPECT_EQ(paint()[4].rfind("picture lockedpicbit ", 0), 0u);
  // The timer ends only the flash. The lock picture is back, but lockedmodflag stays set after it.
  EXPECT_TRUE(CXM::lockedmodflag);
}

}  // namespace
