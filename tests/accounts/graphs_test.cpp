/*
 * Draws the account graphs and the banner on a surface that records each call as text, then
 * compares those texts, so positions and colours are checked without a screen. The surface's size
 * is fixed because the expected coordinates follow from it. The order of the calls counts as well:
 * a colour holds for what is drawn after it, and several tests look at the call just before a
 * shape.
 */
#include <gtest/gtest.h>

#include "accounts/accountgraphs.h"
#include "accounts_fixture.h"
#include "document/textmoney.h"
#include "support/graphics_fake.h"

namespace {

using namespace CXM;
using accountstests::AccountsTest;

class Graphs : public AccountsTest {
 protected:
  fakes::RecordingGraphics g;
  void SetUp() override {
    AccountsTest::SetUp();
    g.surfaceWidth = 430;
    g.surfaceHeight = 100;
  }
  // Sets account a's stored total of fiscal month m.
  static void settotal(int64_t m, int64_t a, int64_t cents) {
    // Writes the stored total directly, with no entries behind it.
    CXM::mydf.setcurrtotals(CXM::getctindex(m, a), cents);
  }
  std::vector<std::string> bars() const { return g.callsStartingWith("fillRect "); }
};

TEST_F(Graphs, RowsWithoutAGraphGetTheFrameOnly) {
  // No row, slots that are no accounts, and 30, which lies among the accounts but gets no graph
  // here either.
  for (int64_t row : {-1, 51, 52, 96, 102, 30}) {
    // The surface goes on adding to its record, so each pass starts with an empty one.
    g.calls.clear();
    drawtheaccountgraphs(g, 0, row, 3, false);
    EXPECT_EQ(g.calls, (std::vector<std::string>{"drawRect 0,0,430,100", "drawRect 2,2,426,96",
                                                 "line 2,20,426,20", "color 000000"}))
        << row;
  }
}

TEST_F(Graphs, BarsAboveAndBelowZero) {
  // +300.00, -100.00, -50.00: z = 18, the base line at 78.
  settotal(1, 4, 30000);
  settotal(2, 4, -10000);
  settotal(3, 4, -5000);
  drawtheaccountgraphs(g, 0, 4, 3, false);
  EXPECT_EQ(g.texts(), std::vector<std::string>{"Monthly Totals - Acct#:004 - Car Expenses"});
  // The 72 pixels from 24 to 96 stand for 400.00, the span from -100.00 to +300.00. So 300.00
  // rises 54 from the base line at 78, while 100.00 and 50.00 hang 18 and 9 below it. Each month
  // stands 32 to the right of the last.
  EXPECT_EQ(bars(), (std::vector<std::string>{"fillRect 31,24,8,54", "fillRect 63,78,8,18",
                                              "fillRect 95,78,8,9"}));
  // The colour before each fill: green, red (reaches the bottom), green.
  std::vector<std::string> fills;
  // Starts at 1 because each fill is looked up together with the call before it.
  for (size_t i = 1; i < g.calls.size(); ++i)
    if (g.calls[i].rfind("fillRect", 0) == 0) fills.push_back(g.calls[i - 1]);
  EXPECT_EQ(fills, (std::vector<std::string>{"color 00FF00", "color FF0000", "color 00FF00"}));
  EXPECT_EQ(g.callsStartingWith("drawRect ").back(), "drawRect 95,78,8,9");
  EXPECT_NE(std::find(g.calls.begin(), g.calls.end(), "line 8,79,422,79"), g.calls.end());
  // Ticks for all twelve months, bars only through the month shown.
  EXPECT_EQ(g.callsStartingWith("line 386,96").size(), 1u);
}

TEST_F(Graphs, GeometryTable) {
  struct Case {
    const char* what;
    int64_t kind, row, month, budget;
    std::vector<std::pair<int64_t, int64_t>> totals;  // (month, cents) of the row's account
    // Heights are shares of 72 pixels: 1000 against a budget of 2000 gives 36. In the cumulative
    // case the scale is twelve months' budget, 120000, so each month's 10000 lifts the mark by 6,
    // from 96 to 90, 84 and 78. In the last case month 10 sets the scale though only three months
    // are shown: 100 of 7200 is 1 pixel.
    std::vector<std::string> expected;                // calls that must be there
  } cases[] = {
      {"all zero: zero line at the bottom, empty red bars", 0, 16, 2, 0, {},
       {"fillRect 31,96,8,0", "line 8,97,422,97"}},
      {"only positive values: the largest spans 24 to 96", 0, 16, 2, 0, {{1, 500}, {2, 1000}},
       {"fillRect 31,60,8,36", "fillRect 63,24,8,72"}},
      {"a budget above every value sets the scale", 0, 16, 1, 2000, {{1, 1000}},
       {"fillRect 31,60,8,36", "line 24,24,46,24"}},
      {"cumulative budget marks per month", 1, 16, 3, 10000, {{1, 100}, {2, 100}, {3, 100}},
       {"line 30,90,40,90", "line 62,84,72,84", "line 94,78,104,78"}},
      {"a large later month shrinks the earlier bars", 0, 16, 3, 0, {{1, 100}, {10, 7200}},
       {"fillRect 31,95,8,1"}},
  };
  for (const auto& c : cases) {
    // The document is kept from case to case, so a total left from the case before would change
    // the scale of the next.
    for (int64_t m = 1; m <= 12; ++m) settotal(m, 16, 0);
    for (auto [m, v] : c.totals) settotal(m, 16, v);
    CXM::mydf.setthebudget(16, c.budget);
    g.calls.clear();
    drawtheaccountgraphs(g, c.kind, c.row, c.month, false);
    for (const auto& call : c.expected)
      EXPECT_NE(std::find(g.calls.begin(), g.calls.end(), call), g.calls.end()) << c.what << ": " << call;
    if (c.kind == 1) {
      EXPECT_EQ(g.callsStartingWith("fillRect ").size(), size_t(c.month)) << c.what;
    }
  }
}

TEST_F(Graphs, DarkSingleAccountDrawsItsOutlinesAndZeroLineWhite) {
  settotal(1, 4, 1000);
  drawtheaccountgraphs(g, 0, 4, 1, true);
  auto after = [&](const std::string& call) {
    auto it = std::find(g.calls.begin(), g.calls.end(), call);
    // Gives the call before the first match, or an empty text when the call is missing or has none
    // before it, so that the comparison fails instead of reading outside the list.
    return it == g.calls.begin() || it == g.calls.end() ? std::string() : *(it - 1);
  };
  EXPECT_EQ(g.calls[0], "color FFFFFF");
  EXPECT_EQ(after("drawRect 31,24,8,72"), "color FFFFFF");
  EXPECT_EQ(after("line 8,97,422,97"), "color FFFFFF");
  EXPECT_EQ(after("fillRect 31,24,8,72"), "color 00FF00");
}

TEST_F(Graphs, SectionGraphs) {
  settotal(2, 1, 1000);
  settotal(3, 1, 3000);
  CXM::mydf.setthebudget(2, 500);
  drawtheaccountgraphs(g, 1, 0, 3, true);
  EXPECT_EQ(g.texts(), std::vector<std::string>{"Cumulative Totals (Deductible Expense Accounts: 1 - 50)"});
  const auto fills = bars();
  ASSERT_EQ(fills.size(), 50u);  // every account of the section, named or not
  // The cumulative 40.00 fills all 72 pixels, although account 2's budget comes to 60.00 over
  // twelve months: unlike in a single account's graph, the whole year's budget does not set the
  // scale. Its 15.00 through month 3 is 27 pixels, which puts the mark below at 96 - 27 = 69.
  EXPECT_EQ(fills[0], "fillRect 9,24,4,72");  // 40.00 through month 3, the largest
  // Account 2's budget through month 3 (15.00): a blue mark left of centre.
  EXPECT_NE(std::find(g.calls.begin(), g.calls.end(), "line 16,69,20,69"), g.calls.end());
  // Dark: frame and title white; section outlines stay black.
  EXPECT_EQ(g.calls[0], "color FFFFFF");
  // Two rectangles for the frame and one outline for each of the 50 accounts.
  EXPECT_EQ(g.callsStartingWith("drawRect ").size(), 2u + 50u);

  g.calls.clear();
  // The banner's slot, 80, picks the section, as row 0 did above. With no totals set, its ten bars
  // are still drawn, with no height.
  drawtheaccountgraphs(g, 0, 80, 3, false);
  EXPECT_EQ(g.texts(), std::vector<std::string>{"Monthly Totals (Non-Taxable Income Accounts: 81 - 90)"});
  EXPECT_EQ(bars().size(), 10u);
  EXPECT_EQ(bars()[0], "fillRect 39,96,4,0");  // x = 41: step 38
}

TEST_F(Graphs, BannerOnTheMonthsColour) {
  // Colours count months from 0, so index 2 belongs to month 3, March in a fiscal year from
  // January.
  CXM::mydf.setmonthcolors(2, 0x123456);
  g.surfaceWidth = 737;
  g.surfaceHeight = 28;
  drawaccountsbanner(g, 3);
  // The fill lies one pixel inside the frame on each side and leaves it showing. Black is set
  // again before the text, which would otherwise take the month's colour.
  EXPECT_EQ(g.calls, (std::vector<std::string>{"drawRect 0,0,737,28", "color 123456", "fillRect 1,1,735,26",
                                               "color 000000", "font System", "size 18", "bold on",
                                               "text 5,19|March 2021 - Accounts Dialog"}));
}

}  // namespace
