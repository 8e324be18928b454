/*
 * Checks how a month's mileage is laid out on pages and how the pages reach the printer.
 * mileagepagelayout takes a month, a text height and a page height and returns pages of lines,
 * each with a text and a y position, so the first two tests look at plain data. The last runs the
 * yearly report and single months through the fake printer, whose page count adds up over
 * successive jobs.
 */
#include <gtest/gtest.h>

#include "mileage/listing.h"
#include "mileage/printouts.h"
#include "mileage_fixture.h"
#include "support/graphics_fake.h"
#include "support/print_fakes.h"

namespace {

using CXM::MileagePrintPage;

std::vector<double> ys(const MileagePrintPage& page) {
  std::vector<double> out;
  for (const auto& l : page) out.push_back(l.y);
  return out;
}

class Printouts : public MileageTest {};

TEST_F(Printouts, PositionsForTextHeights13And12Point5) {
  // The top line stands at three text heights and the header two further down, and each step drops
  // its fraction: at 12.5, 37.5 becomes 37, 37 + 25 = 62, and 74.5 becomes 74. Rows are therefore
  // 12 apart, and day 31 stands at 86 + 30 x 12 = 446. The totals start two heights below the next
  // free row: 458 + 25 = 483.
  struct Case {
    double th;
    int64_t month;  // 1 January (31 days), 2 February 2021 (28)
    std::vector<double> head;  // top line, header, rule, first three rows
    double lastrow, monthtotal, todate;
  } cases[] = {
      {13, 1, {39, 65, 78, 91, 104, 117}, 481, 520, 533},
      {12.5, 1, {37, 62, 74, 86, 98, 110}, 446, 483, 495},
      {13, 2, {39, 65, 78, 91, 104, 117}, 442, 481, 494},  // three steps higher
  };
  for (const auto& c : cases) {
    const auto pages = CXM::mileagepagelayout(c.month, c.th, 2000);
    ASSERT_EQ(pages.size(), 1u);
    const auto y = ys(pages[0]);
    const size_t days = c.month == 1 ? 31 : 28;
    ASSERT_EQ(y.size(), 3 + days + 2);
    EXPECT_EQ(std::vector<double>(y.begin(), y.begin() + 6), c.head) << c.th;
    EXPECT_EQ(y[3 + days - 1], c.lastrow) << c.th;
    EXPECT_EQ(y[3 + days], c.monthtotal) << c.th;
    EXPECT_EQ(y[3 + days + 1], c.todate) << c.th;
    EXPECT_EQ(pages[0][0].text, CXM::getmileagetopline(c.month));
    EXPECT_EQ(pages[0][1].text, CXM::kMileageHeader);
    EXPECT_EQ(pages[0][2].text, CXM::kMileageRule);
    EXPECT_EQ(pages[0].back().text, CXM::mileagetotallines(0, c.month).second);
  }
}

TEST_F(Printouts, LongMonthOnAShortPageContinuesWithItsHeading) {
  // A row at 194 would still lie within 200 and yet moves to the next page, so the fit depends on
  // more than the row's own position.
  const auto pages = CXM::mileagepagelayout(1, 12.5, 200);
  // Days 1 to 9 on each page (86 to 182), so 31 days take four pages; the
  // totals follow day 31 on the last.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(ys(pages[0]), (std::vector<double>{37, 62, 74, 86, 98, 110, 122, 134, 146, 158, 170, 182}));
  std::vector<std::string> days;
  for (const auto& page : pages) {
    EXPECT_EQ(page[0].text, CXM::getmileagetopline(1));
    EXPECT_EQ(page[1].text, CXM::kMileageHeader);
    EXPECT_EQ(page[2].text, CXM::kMileageRule);
    // The heading ends at 74 and the totals are left out by their text, so only the day numbers
    // are gathered.
    for (const auto& line : page)
      if (line.y > 74 && line.text.find("Total Mileage") == std::string::npos)
        days.push_back(line.text.substr(0, 3));
  }
  ASSERT_EQ(days.size(), 31u);
  EXPECT_EQ(days.front(), "  1");
  EXPECT_EQ(days.back(), " 31");
  // The last page holds days 28 to 31 (86..122); totals at 134 + 25 = 159 and 171.
  const auto last = ys(pages.back());
  EXPECT_EQ(std::vector<double>(last.end() - 2, last.end()), (std::vector<double>{159, 171}));

  // Rows that just fit but totals that do not: the totals get a page of their own.
  const auto tight = CXM::mileagepagelayout(1, 12.5, 136);  // four rows a page (86..122)
  const auto& tail = tight.back();
  ASSERT_EQ(tail.size(), 5u);
  EXPECT_EQ(tail[3].y, 111);  // 86 + 25
  EXPECT_EQ(tail[3].text, CXM::mileagetotallines(0, 1).first);
}

TEST_F(Printouts, ReportPrintsTwelveMonthsLandscapeInCourierAfterYes) {
  fakes::FakePrinting& printer = platform.printer;
  printer.graphics.lineHeight = 13;
  printer.chosenInPageSetup = platform::Orientation::Portrait;  // landscape all the same
  platform.dialogs.answers = {platform::Dialogs::Answer::No};
  CXM::domileageprintout();
  EXPECT_EQ(printer.jobs, 0);
  EXPECT_EQ(platform.dialogs.questions.at(0), CXM::kMileageReportQuestion);

  platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
  CXM::domileageprintout();
  EXPECT_EQ(printer.jobs, 1);
  EXPECT_EQ(printer.printedOrientation, platform::Orientation::Landscape);
  ASSERT_EQ(printer.pageCount(), 12);
  EXPECT_EQ(printer.page(1).at(0), "font Courier");
  EXPECT_EQ(printer.page(1).at(1), "size 11");
  for (int p = 1; p <= 12; ++p) {
    const auto texts = printer.pageTexts(p);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], CXM::getmileagetopline(p)) << p;
  }
  EXPECT_NE(printer.pageTexts(12)[0].find("December 2021"), std::string::npos);
  // A month that ran on to a second page would repeat its top line and raise this count.
  EXPECT_EQ(printer.graphics.callsStartingWith("text 50,39|Mileage for: ").size(), 12u);
  for (const auto& t : printer.graphics.callsStartingWith("text "))
    EXPECT_EQ(t.compare(0, 8, "text 50,"), 0) << t;

  // One month: its page alone; a cancelled print dialog prints nothing.
  CXM::mileageprint(2);
  // The count goes on from the report's 12 pages.
  ASSERT_EQ(printer.pageCount(), 13);
  EXPECT_EQ(printer.pageTexts(13).size(), 3u + 28 + 2);
  printer.confirmPrint = false;
  CXM::mileageprint(3);
  EXPECT_EQ(printer.pageCount(), 13);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

}  // namespace
