#include <gtest/gtest.h>

#include "mileage/listing.h"
#include "mileage/printouts.h"
#include "mileage_fixture.h"
#include "support/graphics_fake.h"

namespace {

using CXM::MileagePrintPage;

std::vector<double> ys(const MileagePrintPage& page) {
  std::vector<double> out;
  for (const auto& l : page) out.push_back(l.y);
  return out;
}

class Printouts : public MileageTest {};

TEST_F(Printouts, PositionsForTextHeights13And12Point5) {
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

TEST_F(Printouts, ReportDrawsTwelveMonthsInCourierAfterYes) {
  fakes::RecordingGraphics g;
  g.surfaceHeight = 612;  // Letter, landscape
  int jobs = 0;
  CXM::LandscapePrintJob job = [&](const CXM::DrawPages& draw) {
    ++jobs;
    draw(g, [&] { g.mark("page"); });
    return true;
  };
  platform.dialogs.answers = {platform::Dialogs::Answer::No};
  CXM::domileageprintout(job);
  EXPECT_EQ(jobs, 0);
  EXPECT_EQ(platform.dialogs.questions.at(0), CXM::kMileageReportQuestion);

  platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
  CXM::domileageprintout(job);
  EXPECT_EQ(jobs, 1);
  EXPECT_EQ(g.calls.at(0), "font Courier");
  EXPECT_EQ(g.calls.at(1), "size 11");
  EXPECT_EQ(g.callsStartingWith("page").size(), 11u);
  const auto tops = g.callsStartingWith("text 50,39|Mileage for: ");
  ASSERT_EQ(tops.size(), 12u);
  EXPECT_NE(tops[0].find("January 2021"), std::string::npos);
  EXPECT_NE(tops[11].find("December 2021"), std::string::npos);
  for (const auto& t : g.callsStartingWith("text "))
    EXPECT_EQ(t.compare(0, 8, "text 50,"), 0) << t;

  g.calls.clear();
  CXM::mileageprint(2, job);
  EXPECT_TRUE(g.callsStartingWith("page").empty());
  EXPECT_EQ(g.texts().size(), 3u + 28 + 2);
}

}  // namespace
